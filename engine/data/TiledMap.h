// A map drawn in Tiled, read from its JSON (.tmj) and the tilesets it names
// (embedded, or .tsj files): checked, and kept in Tiled's own terms (pixels,
// y down, clockwise degrees) with the conversion to world units beside it.
// Reading is a plain function of the file's bytes, so anything may feed it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Math.h"

namespace engine {

// A custom property as Tiled wrote it.
struct TiledProperty {
    std::string name;
    std::string type;             // string, int, float, bool, color, file, object
    std::string pointer;          // where it stands in its file
    const void* value = nullptr;  // the JSON value, alive as long as its map
};

struct TiledTileset {
    std::string name;
    std::string file;  // the .tsj, or the map when embedded
    uint32_t firstGid = 1;
    int tileCount = 0;
    int columns = 0;
    int tileWidth = 0, tileHeight = 0;
    int margin = 0, spacing = 0;
    std::string image;  // content path of the tileset picture
    int imageWidth = 0, imageHeight = 0;
    std::map<int, std::string> tileClasses;  // by local tile id, where a tile has one

    bool Holds(uint32_t gid) const {
        return gid >= firstGid && gid < firstGid + static_cast<uint32_t>(tileCount);
    }
};

// A tileset picture's problem as content errors say it, at load and in play alike.
std::string TilesetPictureProblem(const TiledTileset& tileset, const std::string& problem);

struct TiledTileLayer {
    int id = 0;
    std::string name;
    std::string pointer;
    int width = 0, height = 0;  // in tiles
    Vector2 offset;             // pixels, with the offsets of the groups it is in
    float opacity = 1;
    std::string tint;  // Tiled's "#AARRGGBB" or "#RRGGBB", or empty
    bool visible = true;
    std::vector<uint32_t> cells;  // row by row from the top, with Tiled's flip bits
    std::vector<TiledProperty> properties;
};

struct TiledObject {
    enum class Shape { Point, Rectangle, Ellipse, Tile };
    int id = 0;
    std::string name;
    std::string className;  // the object's own, else its tile's
    int layerId = 0;
    std::string layerName;
    std::string pointer;
    Shape shape = Shape::Rectangle;
    float x = 0, y = 0, width = 0, height = 0;  // pixels, as Tiled places them
    float rotation = 0;                         // degrees, clockwise
    uint32_t gid = 0;
    Vector2 offset;  // of its layer and groups
    std::vector<TiledProperty> properties;

    // "layer 'Objects' (id 2), object 7 (Orb)": how messages name it.
    std::string Label() const;
    const TiledProperty* Property(const std::string& name) const;
};

struct TiledMap {
    // Tiled's flip bits on a cell or a tile object's gid, and what is left.
    static constexpr uint32_t FlippedHorizontally = 0x80000000u;
    static constexpr uint32_t FlippedVertically = 0x40000000u;
    static constexpr uint32_t FlippedDiagonally = 0x20000000u;
    static constexpr uint32_t GidMask = 0x0FFFFFFFu;

    std::string file;
    int width = 0, height = 0;  // in tiles
    int tileWidth = 0, tileHeight = 0;
    float pixelsPerUnit = 0;  // the map's "pixelsPerUnit" property, else its tile width
    std::vector<TiledTileset> tilesets;
    std::vector<TiledTileLayer> tileLayers;
    std::vector<TiledObject> objects;   // of every object layer, in the order drawn
    std::map<int, size_t> objectsById;  // where each id stands in `objects`
    std::vector<TiledProperty> properties;
    std::shared_ptr<const void> document;  // keeps the property values alive

    // A point in Tiled's pixels (y down) in world units (y up), the middle of
    // the map at the origin; in doubles, so that pixels drawn for round numbers
    // of units come out round.
    std::pair<double, double> ToWorld(double x, double y) const;
    const TiledTileset* TilesetOf(uint32_t gid) const;
    const TiledTileLayer* TileLayer(int id) const;
    const TiledObject* Object(int id) const;
};

// Reads a tileset's JSON document by content path; null, with the problem
// reported, when there is none.
using TiledFileReader = std::function<std::shared_ptr<const void>(
    const std::string& contentPath, std::vector<ContentError>& errors)>;

// The map in `bytes`, which is the content file `file`; nothing, with every
// problem found reported, when it breaks the rules: not orthogonal, infinite,
// compressed layers, tiles no tileset holds, objects Tiled draws but the game
// cannot place, malformed properties.
std::optional<TiledMap> ReadTiledMap(std::string_view bytes, const std::string& file,
                                     const TiledFileReader& readTileset,
                                     std::vector<ContentError>& errors);
// The same from an already parsed document (content's own JSON type).
std::optional<TiledMap> ReadTiledMap(std::shared_ptr<const void> document, const std::string& file,
                                     const TiledFileReader& readTileset,
                                     std::vector<ContentError>& errors);

// `relative`, written in the content file `from`, as a content path; empty
// when it leaves the content folder.
std::string ContentPathBeside(const std::string& from, const std::string& relative);

}  // namespace engine
