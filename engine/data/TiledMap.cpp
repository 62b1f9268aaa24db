/*
 * Turns a parsed Tiled map document into a TiledMap, checking it on the way. ReadTiledMap reads
 * the header, then the tilesets, then the layers, because layer sizes are compared with the map's
 * and tile ids are looked up in the tilesets. ReadLayers walks the layer list, adds up offsets
 * through nested groups and hands layers to the reader for their type, which appends to the map
 * held in Reading. Problems gather in the shared TiledFile while reading goes on, so one pass can
 * report many, and a single one makes the result empty.
 */
#include "engine/data/TiledMap.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/data/BindContext.h"
#include "engine/data/ContentCache.h"
#include "engine/data/DataNode.h"
#include "engine/data/JsonLimits.h"
#include "engine/data/detail/TiledReading.h"

namespace engine {

std::string TilesetPictureProblem(const TiledTileset& tileset, const std::string& problem) {
    return "tileset '" + tileset.name + "': its picture " + tileset.image + ": " + problem;
}

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

std::string TiledObject::Label() const {
    std::string text = "layer '" + layerName + "' (id " + std::to_string(layerId) + "), object " +
                       std::to_string(id);
    if (!name.empty()) text += " '" + name + "'";
    return text + (className.empty() ? " (no class)" : " (" + className + ")");
}

// Null when the object has no such property; if a name is repeated, the first one wins.
const TiledProperty* TiledObject::Property(const std::string& key) const {
    for (const TiledProperty& p : properties)
        if (p.name == key) return &p;
    return nullptr;
}

// Subtracts the map's centre in pixels before scaling, with y the other way round so that it
// points up. With 20 by 10 tiles of 32 pixels and 32 pixels per unit, (0, 0) becomes (-10, 5) and
// (640, 320) becomes (10, -5). pixelsPerUnit must not be zero.
std::pair<double, double> TiledMap::ToWorld(double x, double y) const {
    return {(x - width * tileWidth * 0.5) / pixelsPerUnit,
            (height * tileHeight * 0.5 - y) / pixelsPerUnit};
}

// Expects the flip bits to be cleared with GidMask first: 0x80000005 would be compared as a number
// above two billion, not as tile 5. Null when no tileset's range holds the id.
const TiledTileset* TiledMap::TilesetOf(uint32_t gid) const {
    for (const TiledTileset& t : tilesets)
        if (t.Holds(gid)) return &t;
    return nullptr;
}

const TiledTileLayer* TiledMap::TileLayer(int id) const {
    for (const TiledTileLayer& l : tileLayers)
        if (l.id == id) return &l;
    return nullptr;
}

// By the index: links name objects by id, and a map may hold many of both.
const TiledObject* TiledMap::Object(int id) const {
    auto it = objectsById.find(id);
    // The index holds positions, not pointers, because `objects` may reallocate while the map is
    // being read.
    return it == objectsById.end() ? nullptr : &objects[it->second];
}

std::string ContentPathBeside(const std::string& from, const std::string& relative) {
    if (relative.empty()) return {};
    // The ".." steps are resolved before the check, so it judges where the path ends up:
    // "../tiles/ground.tsj" written in "maps/one.tmj" becomes "tiles/ground.tsj".
    std::string path =
        (fs::path(from).parent_path() / relative).lexically_normal().generic_string();
    return ContentCache::IsSafeContentPath(path) ? path : std::string();
}

namespace {

using detail::BoolAt;
using detail::ClassAt;
using detail::FloatAt;
using detail::IntAt;
using detail::ReadProperties;
using detail::StringAt;
using detail::TiledFile;

// Groups hold layers to this depth at most, so a file cannot nest without end.
constexpr int kDeepestGroup = 16;
// A layer with many bad tiles names the first few and counts the rest.
constexpr int kBadTilesNamed = 3;

// The node's raw pointer is untyped, so this cast holds only while DataNode wraps the same
// ordered_json type as the alias above.
const Json& J(const DataNode& n) {
    return *static_cast<const Json*>(n.raw());
}

// Takes the full unsigned 32-bit range, flip bits included; -1, 1.0 and 4294967296 give nothing.
// The range is tested in 64 bits because narrowing first would turn 4294967296 into 0, which means
// an empty cell.
std::optional<uint32_t> GidOf(const DataNode& n) {
    const Json& j = J(n);
    if (!j.is_number_integer() || j.get<int64_t>() < 0 || j.get<int64_t>() > 0xFFFFFFFFll)
        return std::nullopt;
    return static_cast<uint32_t>(j.get<int64_t>());
}

// Collects six bits per character and emits a byte whenever eight are ready. "AQAAAA==" gives the
// bytes 1, 0, 0, 0, and the four bits left over are dropped. Padding and line breaks are skipped
// without checking the length, so the caller must compare the byte count.
bool DecodeBase64(const std::string& text, std::vector<uint8_t>& out) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        return c == '+' ? 62 : c == '/' ? 63 : -1;
    };
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
        int v = value(c);
        if (v < 0) return false;
        // Old bits fall off the top of the word harmlessly: fewer than eight are pending before
        // each character, so just the low twelve matter.
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if ((count += 6) >= 8) {
            count -= 8;
            out.push_back(static_cast<uint8_t>((bits >> count) & 0xFF));
        }
    }
    return true;
}

std::string LayerLabel(const std::string& name, int id) {
    return "layer '" + name + "' (id " + std::to_string(id) + ")";
}

// Fills layer.cells from either form Tiled writes, a list of numbers or Base64. The layer's width
// and height must be set already, since the expected cell count comes from them.
void ReadCells(const DataNode& node, TiledFile& f, TiledTileLayer& layer) {
    const size_t count = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
    if (!node.Has("data")) return f.Error(node, LayerLabel(layer.name, layer.id) + " has no data");
    DataNode data = node.Get("data");
    // Tested before the encoding, so that a compressed layer gets advice on the export setting
    // rather than a complaint about its byte count.
    if (!StringAt(node, "compression", f).empty())
        return f.Error(node.Get("compression"),
                       LayerLabel(layer.name, layer.id) +
                           " is compressed; set the map's tile layer format to CSV or Base64 "
                           "(uncompressed)");
    if (data.IsArray()) {
        if (static_cast<size_t>(data.Size()) != count)
            return f.Error(data, LayerLabel(layer.name, layer.id) + " has " +
                                     std::to_string(data.Size()) + " cells, not " +
                                     std::to_string(count));
        for (int i = 0; i < data.Size(); ++i) {
            auto gid = GidOf(data.At(i));
            if (!gid) return f.Expected(data.At(i), "a tile id");
            layer.cells.push_back(*gid);
        }
        return;
    }
    std::vector<uint8_t> bytes;
    // The order matters: the node must be a string before it is decoded, and decoded before its
    // bytes are counted. Each cell takes four bytes, so a 20 by 10 layer needs exactly 800.
    if (!data.IsString() || StringAt(node, "encoding", f) != "base64" ||
        !DecodeBase64(data.AsString(), bytes) || bytes.size() != count * 4)
        return f.Expected(
            data, "the layer's " + std::to_string(count) + " tile ids, as a list or in Base64");
    // The bytes are little-endian: 05 00 00 80 becomes 0x80000005, tile 5 flipped horizontally.
    // The top byte is widened to unsigned first, because shifting it as an int would run into the
    // sign bit.
    for (size_t i = 0; i < count; ++i)
        layer.cells.push_back(bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 |
                              static_cast<uint32_t>(bytes[4 * i + 3]) << 24);
}

void CheckCells(const DataNode& node, TiledFile& f, const TiledMap& map,
                const TiledTileLayer& layer) {
    int bad = 0;
    for (size_t i = 0; i < layer.cells.size(); ++i) {
        // Without the mask, a flipped tile would look like an id beyond every tileset. An id of 0
        // is an empty cell and needs no tileset.
        uint32_t gid = layer.cells[i] & TiledMap::GidMask;
        if (gid == 0 || map.TilesetOf(gid)) continue;
        if (bad++ < kBadTilesNamed)
            f.Error(node.Has("data") ? node.Get("data") : node,
                    LayerLabel(layer.name, layer.id) + ": tile " + std::to_string(gid) +
                        " at column " + std::to_string(i % layer.width) + ", row " +
                        std::to_string(i / layer.width) + " is outside every tileset");
    }
    // Ten bad tiles therefore give four errors: three that name a cell and this one with the
    // total.
    if (bad > kBadTilesNamed)
        f.Error(node, LayerLabel(layer.name, layer.id) + ": " + std::to_string(bad) +
                          " tiles in all are outside every tileset");
}

// What every layer reader needs; tiles are checked against the tilesets only
// when all of them could be read, or one missing tileset would flag every tile.
struct Reading {
    TiledFile& f;
    TiledMap& map;
    bool checkTiles;
};

// Reads on after a size mismatch so that the layer's other problems are reported in the same pass.
// A missing width or height is taken from the map.
void ReadTileLayer(const DataNode& node, Vector2 offset, const Reading& r) {
    TiledFile& f = r.f;
    TiledMap& map = r.map;
    TiledTileLayer layer;
    layer.id = IntAt(node, "id", f, 0, false);
    layer.name = StringAt(node, "name", f);
    layer.pointer = node.path();
    layer.width = IntAt(node, "width", f, map.width, false, 1, 4096);
    layer.height = IntAt(node, "height", f, map.height, false, 1, 4096);
    if (layer.width != map.width || layer.height != map.height)
        f.Error(node, LayerLabel(layer.name, layer.id) + " is not the size of the map");
    layer.offset = offset;
    layer.opacity = FloatAt(node, "opacity", f, 1);
    layer.visible = BoolAt(node, "visible", f, true);
    layer.tint = StringAt(node, "tintcolor", f);
    layer.properties = ReadProperties(node, f, LayerLabel(layer.name, layer.id));
    // Cells are read only at the map's size; otherwise the wrong size would be reported a second
    // time as a wrong cell count.
    if (layer.width == map.width && layer.height == map.height) ReadCells(node, f, layer);
    if (r.checkTiles) CheckCells(node, f, map, layer);
    map.tileLayers.push_back(std::move(layer));
}

// What the object is drawn as, or nothing (reported) when the game cannot place it.
std::optional<TiledObject::Shape> ShapeOf(const DataNode& node, const std::string& label,
                                          TiledFile& f) {
    // Comes first because a template instance leaves out what it shares with its template, so the
    // keys tested below may be absent.
    if (node.Has("template")) {
        f.Error(node, label + " is an instance of a Tiled object template; detach it");
        return std::nullopt;
    }
    for (const char* drawn : {"polygon", "polyline", "text"})
        if (node.Has(drawn)) {
            f.Error(node, label + " is a " + drawn +
                              "; the game places points, rectangles, ellipses and tiles");
            return std::nullopt;
        }
    if (BoolAt(node, "point", f, false)) return TiledObject::Shape::Point;
    if (BoolAt(node, "ellipse", f, false)) return TiledObject::Shape::Ellipse;
    // Tiled marks points, ellipses and tiles with a key of their own but gives a plain rectangle
    // none, so the rectangle is what remains.
    if (node.Has("gid")) return TiledObject::Shape::Tile;
    return TiledObject::Shape::Rectangle;
}

void ReadObject(const DataNode& node, const TiledObject& layer, const Reading& r) {
    TiledFile& f = r.f;
    TiledMap& map = r.map;
    if (!node.IsObject()) return f.Expected(node, "an object");
    // `layer` serves as a prototype that carries the layer's id, name and offset into every object
    // read from it.
    TiledObject o = layer;
    o.id = IntAt(node, "id", f, 0, true, 1, 1 << 30);
    o.name = StringAt(node, "name", f);
    o.className = ClassAt(node, f);
    o.pointer = node.path();
    o.x = FloatAt(node, "x", f, 0);
    o.y = FloatAt(node, "y", f, 0);
    o.width = FloatAt(node, "width", f, 0);
    o.height = FloatAt(node, "height", f, 0);
    o.rotation = FloatAt(node, "rotation", f, 0);
    // Label() uses the id, name and class, so those must be read before this call for its errors
    // to name the object.
    auto shape = ShapeOf(node, o.Label(), f);
    if (!shape) return;
    o.shape = *shape;
    if (o.shape == TiledObject::Shape::Tile) {
        auto gid = GidOf(node.Get("gid"));
        const TiledTileset* tileset = gid ? map.TilesetOf(*gid & TiledMap::GidMask) : nullptr;
        // When some tileset could not be read, the object is dropped without an error here,
        // because its tile may belong to that tileset.
        if (!tileset && r.checkTiles)
            return f.Error(node.Get("gid"), o.Label() + " is a tile outside every tileset");
        if (!tileset) return;
        o.gid = *gid;
        // Tile classes are keyed by the id within the tileset: gid 0x80000015 masks to 21, and
        // with a firstGid of 17 that is local tile 4. The tile's class is used only when the
        // object has none itself.
        auto own = tileset->tileClasses.find(
            static_cast<int>((o.gid & TiledMap::GidMask) - tileset->firstGid));
        if (o.className.empty() && own != tileset->tileClasses.end()) o.className = own->second;
    }
    o.properties = ReadProperties(node, f, o.Label());
    // Without an id (reported above) it clashes with nothing.
    if (!node.Has("id")) return;
    // The index recorded is the place the push_back below will fill, so nothing may be added to
    // `objects` in between. On a duplicate id the first object stays and this one is left out.
    if (!map.objectsById.emplace(o.id, map.objects.size()).second)
        return f.Error(node.Get("id"), o.Label() + ": another object has the same id");
    map.objects.push_back(std::move(o));
}

void ReadObjectLayer(const DataNode& node, Vector2 offset, const Reading& r) {
    TiledFile& f = r.f;
    TiledObject layer;
    layer.layerId = IntAt(node, "id", f, 0, false);
    layer.layerName = StringAt(node, "name", f);
    layer.offset = offset;
    if (!node.Has("objects")) return;
    DataNode list = node.Get("objects");
    if (!list.IsArray()) return f.Expected(list, "a list of objects");
    for (int i = 0; i < list.Size(); ++i) ReadObject(list.At(i), layer, r);
}

// Recurses into groups, with `offset` and `depth` describing the list being read. A bad entry is
// reported and skipped, so its siblings are still read.
void ReadLayers(const DataNode& list, Vector2 offset, int depth, const Reading& r) {
    TiledFile& f = r.f;
    if (!list.IsArray()) return f.Expected(list, "a list of layers");
    for (int i = 0; i < list.Size(); ++i) {
        DataNode node = list.At(i);
        if (!node.IsObject()) {
            f.Expected(node, "a layer");
            continue;
        }
        // Offsets add up on the way down: a layer at 5 pixels inside a group at 10 ends up at 15.
        Vector2 at =
            offset + Vector2{FloatAt(node, "offsetx", f, 0), FloatAt(node, "offsety", f, 0)};
        std::string type = StringAt(node, "type", f);
        std::string label = LayerLabel(StringAt(node, "name", f), IntAt(node, "id", f, 0, false));
        if (type == "tilelayer") {
            ReadTileLayer(node, at, r);
        } else if (type == "objectgroup") {
            ReadObjectLayer(node, at, r);
        } else if (type == "group") {
            // The top list has depth 0, so sixteen groups may be nested and a seventeenth is
            // refused without reading its layers.
            if (depth >= kDeepestGroup)
                f.Error(node,
                        label + " is a group more than " + std::to_string(kDeepestGroup) + " deep");
            else if (node.Has("layers"))
                ReadLayers(node.Get("layers"), at, depth + 1, r);
        } else {
            f.Error(node, label + " is a" +
                              (type == "imagelayer" ? "n image layer" : " '" + type + "' layer") +
                              "; the game reads tile layers, object layers and groups");
        }
    }
}

void ReadMapHeader(const DataNode& root, TiledFile& f, TiledMap& map) {
    std::string orientation = StringAt(root, "orientation", f);
    if (orientation != "orthogonal")
        f.Error(root.Has("orientation") ? root.Get("orientation") : root,
                "the map is " +
                    (orientation.empty() ? std::string("of no orientation") : orientation) +
                    "; the game reads orthogonal maps");
    if (BoolAt(root, "infinite", f, false))
        f.Error(root.Get("infinite"), "the map is infinite; untick Infinite in its properties");
    map.width = IntAt(root, "width", f, 0, true, 1, 4096);
    map.height = IntAt(root, "height", f, 0, true, 1, 4096);
    map.tileWidth = IntAt(root, "tilewidth", f, 0, true, 1, 4096);
    map.tileHeight = IntAt(root, "tileheight", f, 0, true, 1, 4096);
    map.properties = ReadProperties(root, f, "the map");
    // The tile width is the default, making one tile one unit wide; the loop replaces it if the
    // map has the property.
    map.pixelsPerUnit = static_cast<float>(map.tileWidth);
    for (const TiledProperty& p : map.properties) {
        if (p.name != "pixelsPerUnit") continue;
        const Json& v = *static_cast<const Json*>(p.value);
        // The type is tested first because get<double>() throws on a value that is not a number.
        // Zero and negative values are refused since ToWorld divides by this.
        if ((p.type == "int" || p.type == "float") && v.get<double>() > 0 && v.get<double>() < 1e6)
            map.pixelsPerUnit = v.get<float>();
        else
            f.Error(DataNode(p.value, p.pointer + "/value"),
                    "the map's pixelsPerUnit is a positive number of pixels");
    }
}

}  // namespace

std::optional<TiledMap> ReadTiledMap(std::shared_ptr<const void> document, const std::string& file,
                                     const TiledFileReader& readTileset,
                                     std::vector<ContentError>& errors) {
    TiledFile f(file);
    TiledMap map;
    map.file = file;
    // Properties hold bare pointers into the document, so the map must share its ownership or they
    // would dangle.
    map.document = document;
    DataNode root(document.get(), "");
    if (!root.IsObject()) {
        f.Expected(root, "a Tiled map");
    } else {
        ReadMapHeader(root, f, map);
        const bool tilesets = detail::ReadTilesets(root, f, readTileset, map);
        // If the map's size could not be read it stays zero, and going on would flag every tile
        // layer for not matching it.
        if (root.Has("layers") && map.width > 0 && map.height > 0)
            ReadLayers(root.Get("layers"), {}, 0, Reading{f, map, tilesets});
    }
    errors.insert(errors.end(), f.errors().begin(), f.errors().end());
    // Looks at this reading's own errors, not at the caller's list, which may already hold some
    // from elsewhere.
    if (!f.errors().empty()) return std::nullopt;
    return map;
}

std::optional<TiledMap> ReadTiledMap(std::string_view bytes, const std::string& file,
                                     const TiledFileReader& readTileset,
                                     std::vector<ContentError>& errors) {
    std::shared_ptr<const void> doc = ParseJson(bytes, file, errors);
    if (!doc) return std::nullopt;
    return ReadTiledMap(std::move(doc), file, readTileset, errors);
}

}  // namespace engine
