/*
 * Reads the table that says how the classes named in maps become templates, markers or bindings,
 * and answers lookups in it. ReadMapClasses walks the top-level keys and passes each section to
 * its own reader. These readers record a fault and go on, so they may leave half-filled entries
 * behind; that is sound only because one error makes the whole result empty. Checks between keys
 * wait until the keys they compare have been read.
 */
#include "engine/data/MapClasses.h"

#include "engine/data/BindContext.h"
#include "engine/data/FieldReaders.h"

namespace engine {

// The result points into the table, so it is valid only while the table keeps that entry.
const MapClass* MapClasses::Find(const std::string& name) const {
    auto it = classes.find(name);
    return it == classes.end() ? nullptr : &it->second;
}

// The order of `tilesets` is the order of precedence: the first one with an entry for the class
// wins, and one without is passed over. If none has one, the class's own template is used, which
// is empty for a marker. The reference points into the table or into `c`.
const std::string& MapClasses::TemplateOf(const MapClass& c,
                                          const std::vector<std::string>& tilesets) const {
    for (const std::string& tileset : tilesets) {
        auto own = byTileset.find(tileset);
        if (own == byTileset.end()) continue;
        auto t = own->second.find(c.name);
        if (t != own->second.end()) return t->second;
    }
    return c.templatePath;
}

std::string MapClasses::Names() const {
    std::string names;
    for (const auto& [name, c] : classes) names += (names.empty() ? "" : ", ") + name;
    // Keeps a message that lists the classes readable when there are none.
    return names.empty() ? "none" : names;
}

namespace {

void ReadLinks(const DataNode& node, PlainContext& c, MapClass& out) {
    if (!node.IsObject()) return c.Expected(node, "links {\"property\": {\"path\": child}}");
    for (const std::string& property : node.Keys()) {
        DataNode link = node.Get(property);
        // A link is optional unless it says otherwise.
        MapClass::Link l{property, {}, false};
        for (const std::string& key : link.Keys()) {
            if (key == "path")
                ReadField(link.Get(key), c, l.path);
            else if (key == "required")
                ReadField(link.Get(key), c, l.required);
            else
                c.Error(link.Get(key), "unknown key '" + key + "' (path, required)");
        }
        // A link that is no object has no keys, so the loop above did nothing and this reports it.
        // An absent path is caught here too.
        if (!link.IsObject() || l.path.empty())
            c.Expected(link, "a link {\"path\": child, \"required\": bool}");
        out.links.push_back(l);
    }
}

void ReadBind(const DataNode& node, PlainContext& c, MapClass& out) {
    for (const std::string& key : node.Keys()) {
        if (key == "component")
            ReadField(node.Get(key), c, out.bindComponent);
        else if (key == "field")
            ReadField(node.Get(key), c, out.bindField);
        else
            c.Error(node.Get(key), "unknown key '" + key + "' (component, field)");
    }
    // Both names are needed. This also covers a value that is no object, since it gives no keys
    // and leaves both empty.
    if (out.bindComponent.empty() || out.bindField.empty())
        c.Expected(node, "{\"component\": type, \"field\": name}");
}

void ReadClassKey(const std::string& key, const DataNode& v, PlainContext& c, MapClass& out) {
    if (key == "template") {
        ReadField(v, c, out.templatePath);
    } else if (key == "marker") {
        ReadField(v, c, out.marker);
    } else if (key == "scene") {
        ReadField(v, c, out.scene);
    } else if (key == "min" || key == "max") {
        int n = 0;
        ReadField(v, c, n);
        // A value that is no integer leaves n at 0, so it gets the reader's error and not this one
        // as well.
        if (n < 0) c.Expected(v, "a count of 0 or more");
        (key == "min" ? out.min : out.max) = n;
    } else if (key == "size") {
        std::string size;
        ReadField(v, c, size);
        if (size != "scale") c.Expected(v, "\"scale\" (the only way a size is used)");
        // Anything but "scale" has been reported just above.
        out.sizeIsScale = size == "scale";
    } else if (key == "at") {
        ReadField(v, c, out.at);
    } else if (key == "links") {
        ReadLinks(v, c, out);
    } else if (key == "bind") {
        ReadBind(v, c, out);
    } else {
        c.Error(v, "unknown key '" + key +
                       "' (template, marker, scene, min, max, size, at, links, bind)");
    }
}

MapClass ReadClass(const std::string& name, const DataNode& node, PlainContext& c) {
    MapClass out;
    out.name = name;
    out.pointer = node.path();
    if (!node.IsObject()) {
        c.Expected(node, "a class {\"template\": path, ...}");
        return out;
    }
    // Keys may come in any order, so the rules that compare them follow only after the loop.
    for (const std::string& key : node.Keys()) ReadClassKey(key, node.Get(key), c, out);
    // True when both sides agree, so it catches a class with a template that is also a marker, and
    // one that is neither. An empty template path counts as none.
    if (out.marker == !out.templatePath.empty())
        c.Error(node, "class '" + name + "' needs a \"template\" or is a \"marker\", not both");
    // A negative maximum takes no part in the comparison. With "min" 2 and "max" 1 the class is
    // refused; equal values ask for an exact count.
    if (out.max >= 0 && out.max < out.min)
        c.Error(node, "class '" + name + "' wants at least " + std::to_string(out.min) +
                          " and at most " + std::to_string(out.max));
    if (!out.bindComponent.empty() && (out.scene || out.marker))
        c.Error(node.Get("bind"), "class '" + name +
                                      "' binds to the stage, so it cannot stand in the scene or "
                                      "be a marker");
    return out;
}

void ReadTileLayers(const DataNode& node, PlainContext& c, MapClasses& out) {
    // Keys that are not given leave the table's values as they were.
    for (const std::string& key : node.Keys()) {
        if (key == "layer")
            ReadField(node.Get(key), c, out.tileLayer);
        else if (key == "sortingOrder")
            ReadField(node.Get(key), c, out.tileSortingOrder);
        else
            c.Error(node.Get(key), "unknown key '" + key + "' (layer, sortingOrder)");
    }
}

void ReadByTileset(const DataNode& node, PlainContext& c, MapClasses& out) {
    if (!node.IsObject()) return c.Expected(node, "templates by tileset {tileset: {class: path}}");
    for (const std::string& tileset : node.Keys()) {
        DataNode own = node.Get(tileset);
        if (!own.IsObject()) {
            c.Expected(own, "templates by class {class: path}");
            continue;
        }
        for (const std::string& name : own.Keys()) {
            // Only classes that place a template can have it replaced, so unknown names and
            // markers are refused. This needs out.classes to be complete.
            const MapClass* known = out.Find(name);
            if (!known || known->marker)
                c.Error(own.Get(name),
                        "'" + name + "' is no class that places a template (" + out.Names() + ")");
            // Creates the entries for the tileset and the class as needed; TemplateOf searches
            // them in the same order, tileset first.
            ReadField(own.Get(name), c, out.byTileset[tileset][name]);
        }
    }
}

}  // namespace

std::optional<MapClasses> ReadMapClasses(const DataNode& root, const std::string& file,
                                         std::vector<ContentError>& errors) {
    // Gathers the faults of this one file apart from those already in `errors`.
    PlainContext c(file);
    MapClasses out;
    out.file = file;
    // No return is needed: a root that is no object has no keys, and the recorded error empties
    // the result below.
    if (!root.IsObject()) c.Expected(root, "a class table {\"classes\": {...}}");
    for (const std::string& key : root.Keys()) {
        DataNode v = root.Get(key);
        if (key == "stage") {
            ReadField(v, c, out.stageTemplate);
        } else if (key == "tileLayers") {
            ReadTileLayers(v, c, out);
        } else if (key == "classes") {
            if (!v.IsObject()) c.Expected(v, "classes by name");
            for (const std::string& name : v.Keys())
                out.classes[name] = ReadClass(name, v.Get(name), c);
        } else if (key != "byTileset") {
            c.Error(v, "unknown key '" + key + "' (stage, tileLayers, classes, byTileset)");
        }
    }
    // After the classes, whatever order the keys come in: it names them.
    if (root.IsObject() && root.Has("byTileset")) ReadByTileset(root.Get("byTileset"), c, out);
    // Added behind what the caller already has. Success is judged by this file's own faults, so
    // earlier errors from other files do not discard a good table.
    errors.insert(errors.end(), c.errors().begin(), c.errors().end());
    if (!c.errors().empty()) return std::nullopt;
    return out;
}

}  // namespace engine
