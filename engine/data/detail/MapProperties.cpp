/*
 * Translates the custom properties of a Tiled map into the JSON that content uses to set component
 * fields. Override splits a property's name into path, component and field, looks the field up in
 * the TypeRegistry, and lets Value convert by the field's kind; links to map objects go on to
 * ObjectRef. Bind builds a similar entry from a class definition and a list of ids, and TileLayer
 * reads a layer's few fixed settings. Failures are added to the error list given at construction
 * and come back as an empty result, so callers can carry on with the next property.
 */
#include "engine/data/detail/MapProperties.h"

#include <cmath>
#include <cstdio>

#include "engine/core/TypeRegistry.h"

namespace engine::detail {

using Json = nlohmann::ordered_json;

namespace {

const Json& ValueOf(const TiledProperty& p) {
    return *static_cast<const Json*>(p.value);
}

// Tiled writes colours "#AARRGGBB" (or "#RRGGBB"); content writes "#RRGGBBAA".
// Empty when `tiled` is neither.
std::string ContentColor(const std::string& tiled, float alphaScale = 1) {
    // No colour counts as opaque white, leaving the alpha to alphaScale: at 0.5 the result is
    // "#FFFFFF80".
    std::string hex = tiled.empty() ? "#FFFFFFFF" : tiled;
    if (hex.size() == 7) hex = "#FF" + hex.substr(1);
    // This check must come before std::stoi, which throws when it finds no hex digit.
    if (hex.size() != 9 || hex[0] != '#' ||
        hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return {};
    // Alpha moves from the front to the back and is scaled: "#80FF0000" at 0.5 goes from 128 to 64
    // and gives "#FF000040". The clamp keeps it within 255, so two digits are enough.
    int alpha = static_cast<int>(
        std::lround(std::stoi(hex.substr(1, 2), nullptr, 16) * std::clamp(alphaScale, 0.0f, 1.0f)));
    char text[4];
    std::snprintf(text, sizeof text, "%02X", alpha);
    return "#" + hex.substr(3) + text;
}

struct FieldName {
    std::string path, component, field;
};

// Cuts at the last slash first, then at the first dot after it, so a dot in an object's name does
// no harm: "Mk.2/Light.range" gives path "Mk.2", component "Light" and field "range". Without a
// slash the path is empty.
std::optional<FieldName> SplitName(const std::string& name) {
    const size_t slash = name.rfind('/');
    const std::string path = slash == std::string::npos ? "" : name.substr(0, slash);
    const std::string rest = slash == std::string::npos ? name : name.substr(slash + 1);
    const size_t dot = rest.find('.');
    // Refuses names lacking a component or a field, such as "speed", ".speed" or "Light.".
    if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) return std::nullopt;
    return FieldName{path, rest.substr(0, dot), rest.substr(dot + 1)};
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

MapProperties::MapProperties(const TiledMap& map, const MapClasses& classes,
                             std::vector<ContentError>& errors)
    : _map(map), _classes(classes), _errors(errors) {}

void MapProperties::Error(const std::string& pointer, const std::string& message) {
    _errors.push_back({_map.file, pointer, message});
}

// The checks go from the name to the component to the field, each needing the one before, so a
// property reports its first problem only. `inScene` says which side the owner is on and matters
// just for links to other objects.
std::optional<Json> MapProperties::Override(const TiledProperty& p, const std::string& owner,
                                            bool inScene) {
    const std::string where = owner + ", property '" + p.name + "'";
    auto name = SplitName(p.name);
    if (!name) {
        Error(p.pointer, where +
                             ": a property sets a field, named Component.field or "
                             "Child/Path/Component.field");
        return std::nullopt;
    }
    const TypeInfo* type = TypeRegistry::Get().Find(name->component);
    if (!type || type->kind != TypeKind::Component) {
        Error(p.pointer, where + ": there is no component type '" + name->component + "'");
        return std::nullopt;
    }
    const FieldInfo* field = type->FindField(name->field);
    if (!field) {
        Error(p.pointer, where + ": " + name->component + " has no field '" + name->field + "'");
        return std::nullopt;
    }
    auto value =
        Value(p, field->kind,
              where + " (" + name->component + "." + name->field + " holds a " + field->kind + ")",
              inScene);
    if (!value) return std::nullopt;
    Json entry;
    // An entry without a path applies to the root of the placed copy, so an empty one is left out.
    if (!name->path.empty()) entry["path"] = name->path;
    entry["component"] = name->component;
    entry["field"] = name->field;
    entry["value"] = std::move(*value);
    return entry;
}

// Chooses the conversion by the text of the field's kind, then checks that Tiled's type can supply
// it. An empty result means an error has been reported.
std::optional<Json> MapProperties::Value(const TiledProperty& p, const std::string& kind,
                                         const std::string& where, bool inScene) {
    const Json& v = ValueOf(p);
    auto wrong = [&]() -> std::optional<Json> {
        Error(p.pointer,
              where + ": the property is of Tiled's type " + p.type + ", which cannot set it");
        return std::nullopt;
    };
    // Tiled's path is relative to the map file, while content paths start at the content folder,
    // so it is rewritten before use.
    auto file = [&]() -> std::optional<Json> {
        std::string path = ContentPathBeside(_map.file, v.get<std::string>());
        if (!path.empty()) return Json(path);
        Error(p.pointer, where + ": the file is outside the content folder");
        return std::nullopt;
    };
    if (kind == "bool") return p.type == "bool" ? std::optional<Json>(v) : wrong();
    if (kind == "int") return p.type == "int" ? std::optional<Json>(v) : wrong();
    // A whole number may fill a float field, but a float property is refused for an int field.
    if (kind == "float")
        return p.type == "int" || p.type == "float" ? std::optional<Json>(v) : wrong();
    if (kind == "string")
        return p.type == "string" ? std::optional<Json>(v) : p.type == "file" ? file() : wrong();
    if (kind == "Color") {
        // A string is taken as already in content's own colour form; only Tiled's colour type
        // needs its alpha moved.
        if (p.type == "string") return v;
        if (p.type != "color") return wrong();
        std::string color = ContentColor(v.get<std::string>());
        if (!color.empty()) return Json(color);
        Error(p.pointer, where + ": the colour is not set");
        return std::nullopt;
    }
    if (StartsWith(kind, "reference to ")) {
        // 13 is the length of "reference to ", so "reference to Door" leaves "Door". A list's kind
        // begins with "list of" and falls through to the JSON text below.
        const std::string target = kind.substr(13);
        if (p.type == "object") return ObjectRef(p, target, where, inScene);
        if (p.type == "string") return v;
        if (p.type != "file") return wrong();
        auto path = file();
        // A file becomes {"template": path} for a template, {"asset": path} for a registered asset
        // type, and the bare path otherwise. If file() failed, the empty result passes through
        // with its error already reported.
        if (!path || target != "template") {
            const TypeInfo* asset = TypeRegistry::Get().Find(target);
            if (path && asset && asset->kind == TypeKind::Asset) return Json{{"asset", *path}};
            return path;  // sprites and sounds are named by their path
        }
        return Json{{"template", *path}};
    }
    // Lists, vectors, curves, enums and structs are written as their JSON text;
    // an enum member by its name or number.
    if (p.type == "int") return v;
    if (p.type != "string") return wrong();
    // Parsing runs without exceptions, so text that is not JSON is kept as a plain string: "[1,
    // 2]" becomes a list, while Idle stays a name.
    Json parsed = Json::parse(v.get<std::string>(), nullptr, false);
    return parsed.is_discarded() ? v : parsed;
}

// Links one placed object to another. The target needs a class that places something on the same
// side as the owner, scene or stage, since a reference does not reach across.
std::optional<Json> MapProperties::ObjectRef(const TiledProperty& p, const std::string& target,
                                             const std::string& where, bool inScene) {
    const int id = ValueOf(p).get<int>();
    const TiledObject* o = _map.Object(id);
    const MapClass* c = o ? _classes.Find(o->className) : nullptr;
    if (!o || !c) {
        Error(p.pointer, where + ": it names object " + std::to_string(id) +
                             (o ? ", which has no class" : ", which the map does not have"));
        return std::nullopt;
    }
    if (c->marker || c->scene != inScene) {
        Error(p.pointer,
              where + ": it names " + o->Label() + ", which " +
                  (c->marker ? "places nothing" : "stands apart from it") +
                  (c->marker ? "" : (c->scene ? " in the level's scene" : " in the stage")));
        return std::nullopt;
    }
    // Object 7 is referred to as "o7", so the reference resolves only if the object is placed
    // under that same id.
    Json ref = {{"ref", "o" + std::to_string(id)}};
    if (target != "GameObject") ref["component"] = target;
    return ref;
}

const TiledObject* MapProperties::LinkTarget(const TiledObject& from, const TiledProperty& p,
                                             bool report) {
    const TiledObject* target = p.type == "object" ? _map.Object(ValueOf(p).get<int>()) : nullptr;
    // Self-links are found by address, so `from` must be the map's own object; a copy of it would
    // not be recognised. With `report` off, a null result leaves no error.
    if (target && target != &from) return target;
    if (report)
        Error(p.pointer, from.Label() + ", property '" + p.name + "': " +
                             (p.type != "object" ? "a link names an object, and this is a " + p.type
                              : target           ? "it names the object itself"
                                                 : "it names no object of the map"));
    return nullptr;
}

// Starts from the defaults of `classes` and lets the layer's own properties replace them. The
// layer's opacity is folded into the alpha of its colour.
TileLayerSettings MapProperties::TileLayer(const TiledTileLayer& layer, const MapClasses& classes) {
    TileLayerSettings s;
    s.physicsLayer = classes.tileLayer;
    s.sortingOrder = classes.tileSortingOrder;
    s.color = ContentColor(layer.tint, layer.opacity);
    const std::string label = "layer '" + layer.name + "' (id " + std::to_string(layer.id) + ")";
    if (s.color.empty()) {
        Error(layer.pointer, label + ": the tint colour is not #AARRGGBB");
        // White stands in so that the settings are complete and the properties below still get
        // checked; the error stays recorded.
        s.color = "#FFFFFFFF";
    }
    for (const TiledProperty& p : layer.properties) {
        const Json& v = ValueOf(p);
        const std::string where = label + ", property '" + p.name + "'";
        // Name and type must both match. A known name with the wrong type drops to the fourth
        // test, which must stay ahead of the last branch or it would be called unknown.
        if (p.name == "solid" && p.type == "bool")
            s.solid = v.get<bool>();
        else if (p.name == "layer" && p.type == "string")
            s.physicsLayer = v.get<std::string>();
        else if (p.name == "sortingOrder" && p.type == "int")
            s.sortingOrder = v.get<int>();
        else if (p.name == "solid" || p.name == "layer" || p.name == "sortingOrder")
            Error(p.pointer, where + ": solid is a bool, layer a string, sortingOrder an int");
        else
            Error(p.pointer, where + ": unknown (a tile layer has solid, layer and sortingOrder)");
    }
    return s;
}

// Builds the entry that puts references to the objects in `ids` into the class's bind field. The
// field is checked before the ids are looked at, so a wrong binding is reported even when there
// are none.
std::optional<Json> MapProperties::Bind(const MapClass& c, const std::vector<std::string>& ids) {
    auto fail = [&](const std::string& message) -> std::optional<Json> {
        // The mistake lies in the class definition, so the error points at the classes file
        // instead of the map.
        _errors.push_back(
            {_classes.file, c.pointer + "/bind", "class '" + c.name + "': " + message});
        return std::nullopt;
    };
    const TypeInfo* type = TypeRegistry::Get().Find(c.bindComponent);
    if (!type || type->kind != TypeKind::Component)
        return fail("there is no component type '" + c.bindComponent + "'");
    const FieldInfo* field = type->FindField(c.bindField);
    if (!field) return fail(c.bindComponent + " has no field '" + c.bindField + "'");
    const bool list = StartsWith(field->kind, "list of reference to ");
    if (!list && !StartsWith(field->kind, "reference to "))
        return fail(c.bindComponent + "." + c.bindField + " holds a " + field->kind +
                    ", not a reference");
    // The type is the last word of the kind, so "reference to Door" and "list of reference to
    // Door" both give "Door".
    const std::string target = field->kind.substr(field->kind.rfind(' ') + 1);
    auto ref = [&](const std::string& id) {
        Json r = {{"ref", id}};
        if (target != "GameObject") r["component"] = target;
        return r;
    };
    Json value = list ? Json::array() : Json(nullptr);
    for (const std::string& id : ids) {
        if (list)
            value.push_back(ref(id));
        else
            value = ref(id);
    }
    if (!list && ids.size() > 1)
        return fail(c.bindComponent + "." + c.bindField + " takes one object; give the class " +
                    "\"max\": 1");
    // With no ids a single reference is left alone, whereas a list field still gets an entry that
    // sets it to an empty list.
    if (!list && ids.empty()) return std::nullopt;
    return Json{{"component", c.bindComponent}, {"field", c.bindField}, {"value", value}};
}

}  // namespace engine::detail
