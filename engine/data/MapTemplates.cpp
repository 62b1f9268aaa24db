/*
 * Turns a parsed Tiled map into two JSON templates, one for the stage and one for the level's
 * scene, and records beside them which map object, layer, property or class entry each generated
 * piece came from. A converter serves one call: it checks the class rules over the whole map, adds
 * the tile layers, then the objects in map order, and makes the stage root last because the root
 * takes the finished child list. Problems gather in one list without stopping the walk, so a
 * single run reports them together, and any problem means no templates come back. Explain later
 * uses the recorded pointers to move an error from the generated JSON to its source.
 */
#include "engine/data/MapTemplates.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/detail/MapProperties.h"
#include "engine/data/detail/TileRects.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Picks the longest recorded pointer that covers the error's path, so a property's override wins
// over the object holding it. The empty pointer covers any path and serves as the fallback; when
// nothing covers the path, the error stays as it was.
void MapTemplates::Explain(ContentError& error, bool inScene) const {
    const Origin* best = nullptr;
    for (const Origin& o : inScene ? sceneOrigins : stageOrigins) {
        const std::string& g = o.generated;
        // The character after the prefix must be a slash: "/children/1" covers
        // "/children/1/transform" but not "/children/12".
        bool under = error.path == g || (error.path.compare(0, g.size(), g) == 0 &&
                                         (g.empty() || error.path[g.size()] == '/'));
        if (under && (!best || g.size() > best->generated.size())) best = &o;
    }
    if (!best) return;
    error.message = best->place.message + ": " + error.message;
    error.file = best->place.file;
    error.path = best->place.path;
}

namespace {

using detail::Rounded;

// Where an object stands in the world, with its size in units.
struct Pose {
    // World position and size in units, rotation in degrees counter-clockwise.
    double x = 0, y = 0, rotation = 0, width = 0, height = 0;
};

// Tiled turns clockwise on a y-down screen; we turn counter-clockwise with y up.
double Degrees(double clockwise) {
    // fmod leaves a value strictly between -360 and 360, so one turn added or taken away is enough
    // to land above -180 and up to 180. A clockwise 270 becomes -270, then 90; a clockwise 180
    // becomes -180, then 180.
    double r = std::fmod(-clockwise, 360.0);
    if (r <= -180) r += 360;
    if (r > 180) r -= 360;
    return Rounded(r);
}

Json Vector(double x, double y) {
    return Json::array({Rounded(x), Rounded(y)});
}

// A point object stands where it is; anything with a size stands at its middle,
// which Tiled keeps as the top-left corner (bottom-left for tiles) turned
// clockwise about that corner.
Pose PoseOf(const TiledMap& map, const TiledObject& o) {
    // Half the size leads from the kept corner to the middle, and a point keeps 0, 0. A 32 by 16
    // rectangle at (100, 100) turned 90 has dx 16 and dy 8, which turn to (-8, 16), so its middle
    // is (92, 116) in map pixels.
    double dx = 0, dy = 0;
    if (o.shape != TiledObject::Shape::Point) {
        dx = o.width * 0.5;
        dy = o.shape == TiledObject::Shape::Tile ? -o.height * 0.5 : o.height * 0.5;
    }
    const double a = o.rotation * M_PI / 180.0;
    // With y down, this formula turns clockwise for a positive angle, so Tiled's rotation goes in
    // unnegated; the sign changes only in the angle that Degrees returns.
    const double cx = o.offset.x + o.x + dx * Mathf::Cos(a) - dy * Mathf::Sin(a);
    const double cy = o.offset.y + o.y + dx * Mathf::Sin(a) + dy * Mathf::Cos(a);
    auto [x, y] = map.ToWorld(cx, cy);
    return {x, y, Degrees(o.rotation), o.width / map.pixelsPerUnit, o.height / map.pixelsPerUnit};
}

Json TransformOf(const Pose& pose, bool withScale) {
    Json t = {{"position", Vector(pose.x, pose.y)}, {"rotation", pose.rotation}};
    // A flat or empty rectangle gives no scale at all, since a zero side would collapse the copy.
    if (withScale && pose.width > 0 && pose.height > 0)
        t["scale"] = Vector(pose.width, pose.height);
    return t;
}

// Placement writes this id and AddBinds refers to it, so both must take it from here.
std::string Id(const TiledObject& o) {
    return "o" + std::to_string(o.id);
}

class Converter {
public:
    Converter(const TiledMap& map, const MapClasses& classes)
        : _map(map), _classes(classes), _properties(map, classes, _errors) {}

    // Good for one call, since the templates are moved out at the end.
    std::optional<MapTemplates> Run(std::vector<ContentError>& errors) {
        CheckClasses();
        Json stageChildren = Json::array(), sceneChildren = Json::array();
        for (const TiledTileLayer& layer : _map.tileLayers) AddTileLayer(layer, stageChildren);
        for (const TiledObject& o : _map.objects) {
            const MapClass* c = _classes.Find(o.className);
            // CheckClasses has already reported an unknown class. A marker gives its pose through
            // the objects that link to it.
            if (!c || c->marker) continue;
            bool scene = c->scene;
            Json& list = scene ? sceneChildren : stageChildren;
            auto& origins = scene ? _out.sceneOrigins : _out.stageOrigins;
            // The pointer is taken before the entry is appended, so the list's size is the entry's
            // index. Tile layers come first in the stage: after two of them the first stage object
            // is "/children/2".
            const std::string at = "/children/" + std::to_string(list.size());
            origins.push_back({at, {_map.file, o.pointer, o.Label()}});
            list.push_back(Placement(o, *c, at, origins));
        }
        // Must run before the errors are copied out below, as the root can add some of its own.
        _out.stage = std::make_shared<const Json>(StageRoot(std::move(stageChildren)));
        _out.scene =
            std::make_shared<const Json>(Json{{"name", Stem()}, {"children", sceneChildren}});
        _out.sceneOrigins.push_back({"", {_map.file, "", "the map's scene objects"}});
        errors.insert(errors.end(), _errors.begin(), _errors.end());
        if (!_errors.empty()) return std::nullopt;
        return std::move(_out);
    }

private:
    void Error(const std::string& pointer, const std::string& message) {
        _errors.push_back({_map.file, pointer, message});
    }
    std::string Stem() const { return std::filesystem::path(_map.file).stem().string(); }

    void CheckClasses();
    void AddTileLayer(const TiledTileLayer& layer, Json& children);
    Json Placement(const TiledObject& o, const MapClass& c, const std::string& at,
                   std::vector<MapTemplates::Origin>& origins);
    Json StageRoot(Json children);
    void AddBinds(Json& overrides);

    const TiledMap& _map;
    const MapClasses& _classes;
    // Declared ahead of _properties, which is handed this list in the constructor, so that the
    // list exists by then.
    std::vector<ContentError> _errors;
    detail::MapProperties _properties;
    MapTemplates _out;
};

// Works in three passes. The first counts objects by class and collects link targets, the second
// compares the counts with the table, and the third needs the complete set of targets, because a
// marker may stand in the map before the object that names it.
void Converter::CheckClasses() {
    std::map<std::string, std::vector<int>> count;
    std::set<int> named;  // the objects links name
    for (const TiledObject& o : _map.objects) {
        const MapClass* c = _classes.Find(o.className);
        if (!c) {
            Error(o.pointer, o.Label() + ": " +
                                 (o.className.empty() ? "the object has no class"
                                                      : "unknown class '" + o.className + "'") +
                                 " (the classes of " + _classes.file + ": " + _classes.Names() +
                                 ")");
            continue;
        }
        count[c->name].push_back(o.id);
        for (const MapClass::Link& link : c->links) {
            const TiledProperty* p = o.Property(link.property);
            if (p) {
                if (const TiledObject* target = _properties.LinkTarget(o, *p))
                    named.insert(target->id);
            } else if (link.required) {
                Error(o.pointer, o.Label() + " has no '" + link.property +
                                     "' property naming the object it leads to");
            }
        }
    }
    for (const auto& [name, c] : _classes.classes) {
        // Indexing makes an empty list for a class no object uses, so a missing SpawnPoint with a
        // minimum of 1 is caught as 0 objects.
        const std::vector<int>& ids = count[name];
        const int n = static_cast<int>(ids.size());
        if (n < c.min)
            Error("", "the map has " + std::to_string(n) + " " + name + " object" +
                          (n == 1 ? "" : "s") + "; it needs at least " + std::to_string(c.min));
        if (c.max >= 0 && n > c.max) {
            std::string which;
            for (int id : ids) which += (which.empty() ? "" : ", ") + std::to_string(id);
            Error("", "the map has " + std::to_string(n) + " " + name + " objects (ids " + which +
                          "); it takes at most " + std::to_string(c.max));
        }
    }
    for (const TiledObject& o : _map.objects) {
        const MapClass* c = _classes.Find(o.className);
        if (c && c->marker && !named.count(o.id))
            Error(o.pointer, o.Label() + " is a marker that no object's link names");
    }
}

// The layer becomes one object standing at the layer's middle, so the collider offsets below are
// measured from that middle and not from the top-left corner.
void Converter::AddTileLayer(const TiledTileLayer& layer, Json& children) {
    detail::TileLayerSettings s = _properties.TileLayer(layer, _classes);
    const double w = layer.width * _map.tileWidth, h = layer.height * _map.tileHeight;
    auto [cx, cy] = _map.ToWorld(layer.offset.x + w * 0.5, layer.offset.y + h * 0.5);
    Json components = Json::array();
    if (s.solid) {
        const double ppu = _map.pixelsPerUnit;
        for (const detail::TileRect& r : detail::MergeSolidCells(layer)) {
            const double rw = r.columns * _map.tileWidth, rh = r.rows * _map.tileHeight;
            // Rows count downwards while offsets go up, hence the opposite signs in oy. In a layer
            // of 10 by 4 tiles of 16 pixels, at 16 pixels per unit, a box of 3 columns and 1 row
            // starting at column 2, row 0 gets size (3, 1) and offset (-1.5, 1.5).
            const double ox = (r.column * _map.tileWidth + rw * 0.5 - w * 0.5) / ppu;
            const double oy = (h * 0.5 - r.row * _map.tileHeight - rh * 0.5) / ppu;
            components.push_back({{"type", "BoxCollider2D"},
                                  {"_size", Vector(rw / ppu, rh / ppu)},
                                  {"_offset", Vector(ox, oy)}});
        }
    }
    // A hidden layer loses just its renderer; colliders added above stay.
    if (layer.visible)
        components.push_back({{"type", kTileLayerRenderer},
                              {"map", _map.file},
                              {"tileLayer", layer.id},
                              {"sortingOrder", s.sortingOrder},
                              {"color", s.color}});
    Json object = {{"name", layer.name}};
    if (!s.physicsLayer.empty()) object["layer"] = s.physicsLayer;
    object["transform"] = {{"position", Vector(cx, cy)}};
    object["components"] = std::move(components);
    _out.stageOrigins.push_back(
        {"/children/" + std::to_string(children.size()),
         {_map.file, layer.pointer,
          "layer '" + layer.name + "' (id " + std::to_string(layer.id) + ")"}});
    children.push_back(std::move(object));
}

// Overrides go in a fixed order: the child that takes the pose, the links, then the plain
// properties. Portal thus uses overrides 0 and 1 for its entrance and exit, and its first property
// is recorded as override 2.
Json Converter::Placement(const TiledObject& o, const MapClass& c, const std::string& at,
                          std::vector<MapTemplates::Origin>& origins) {
    std::vector<std::string> tilesets;
    for (const TiledTileset& t : _map.tilesets) tilesets.push_back(t.file);
    Json entry = {{"place", _classes.TemplateOf(c, tilesets)}, {"id", Id(o)}};
    if (!o.name.empty()) entry["name"] = o.name;
    const Pose pose = PoseOf(_map, o);
    const bool scaled = c.sizeIsScale && o.shape != TiledObject::Shape::Point;
    Json overrides = Json::array();
    if (c.at.empty())
        entry["transform"] = TransformOf(pose, scaled);
    else
        overrides.push_back({{"path", c.at}, {"transform", TransformOf(pose, scaled)}});
    for (const MapClass::Link& link : c.links) {
        const TiledProperty* p = o.Property(link.property);
        // Reporting is off because CheckClasses has already asked about the same link; a broken
        // one would otherwise be listed twice.
        const TiledObject* target = p ? _properties.LinkTarget(o, *p, /*report=*/false) : nullptr;
        if (target)
            overrides.push_back(
                {{"path", link.path}, {"transform", TransformOf(PoseOf(_map, *target), false)}});
    }
    for (const TiledProperty& p : o.properties) {
        // Link properties name objects and were used above, so they must not be read again as
        // field values.
        bool isLink = std::any_of(c.links.begin(), c.links.end(),
                                  [&](const MapClass::Link& l) { return l.property == p.name; });
        if (isLink) continue;
        origins.push_back({at + "/overrides/" + std::to_string(overrides.size()),
                           {_map.file, p.pointer, o.Label() + ", property '" + p.name + "'"}});
        if (auto field = _properties.Override(p, o.Label(), c.scene)) overrides.push_back(*field);
    }
    if (!overrides.empty()) entry["overrides"] = std::move(overrides);
    return entry;
}

Json Converter::StageRoot(Json children) {
    Json overrides = Json::array();
    for (const TiledProperty& p : _map.properties) {
        if (p.name == "pixelsPerUnit") continue;  // read with the map
        _out.stageOrigins.push_back(
            {"/overrides/" + std::to_string(overrides.size()),
             {_map.file, p.pointer, "the map's property '" + p.name + "'"}});
        if (auto field = _properties.Override(p, "the map", false)) overrides.push_back(*field);
    }
    // Binds continue the numbering of the map properties' overrides, and have to be in the list
    // before the checks for an empty one below.
    AddBinds(overrides);
    Json root;
    if (!_classes.stageTemplate.empty()) root["place"] = _classes.stageTemplate;
    root["name"] = Stem() + "Stage";
    // Overrides act on a placed template, so a plain root has nothing to take them.
    if (_classes.stageTemplate.empty() && !overrides.empty())
        Error("", "the map's properties and bound classes need a \"stage\" template in " +
                      _classes.file);
    if (!overrides.empty()) root["overrides"] = std::move(overrides);
    root["children"] = std::move(children);
    _out.stageOrigins.push_back({"", {_map.file, "", "the map's stage"}});
    return root;
}

// Copies are listed in the map's object order. A class with no objects still has its bind made,
// with an empty list of ids.
void Converter::AddBinds(Json& overrides) {
    for (const auto& [name, c] : _classes.classes) {
        if (c.bindComponent.empty()) continue;
        std::vector<const TiledObject*> copies;
        for (const TiledObject& o : _map.objects)
            if (o.className == name) copies.push_back(&o);
        // The source is the class table, not the map, because the bind is written there.
        _out.stageOrigins.push_back(
            {"/overrides/" + std::to_string(overrides.size()),
             {_classes.file, c.pointer + "/bind", "class '" + name + "' binds"}});
        std::vector<std::string> ids;
        for (const TiledObject* o : copies) ids.push_back(Id(*o));
        if (auto bind = _properties.Bind(c, ids)) overrides.push_back(*bind);
    }
}

}  // namespace

std::optional<MapTemplates> MakeMapTemplates(const TiledMap& map, const MapClasses& classes,
                                             std::vector<ContentError>& errors) {
    return Converter(map, classes).Run(errors);
}

}  // namespace engine
