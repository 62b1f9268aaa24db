/*
 * Fills the map's tileset list from its "tilesets" array. An entry either holds the tileset's body
 * itself or names a separate document that comes through the readFile callback; both bodies go
 * through the same reading and checks. Errors of a separate tileset are gathered under its own
 * path, then added to the map's. An entry that fails is dropped while the others are still read,
 * and the kept ones end up sorted by first tile id.
 */
#include <algorithm>
#include <filesystem>

#include "engine/data/detail/TiledReading.h"

namespace engine::detail {

namespace fs = std::filesystem;

namespace {

// Needs the name and tile count read beforehand: the count bounds the ids, so 64 tiles allow 0 to
// 63. If an id comes twice, the later class replaces the earlier.
void ReadTileClasses(const DataNode& node, TiledFile& f, TiledTileset& t) {
    if (!node.Has("tiles")) return;
    DataNode tiles = node.Get("tiles");
    if (!tiles.IsArray()) return f.Expected(tiles, "a list of tiles");
    for (int i = 0; i < tiles.Size(); ++i) {
        DataNode tile = tiles.At(i);
        if (!tile.IsObject()) {
            f.Expected(tile, "a tile {\"id\", ...}");
            continue;
        }
        if (tile.Has("image"))
            f.Error(tile, "tileset '" + t.name +
                              "' is a collection of separate images; the game draws tiles from "
                              "one picture per tileset");
        int id = IntAt(tile, "id", f, -1, true, 0, t.tileCount - 1);
        std::string c = ClassAt(tile, f);
        if (id >= 0 && !c.empty()) t.tileClasses[id] = c;
    }
}

bool ReadTilesetBody(const DataNode& node, TiledFile& f, TiledTileset& t) {
    // An embedded tileset shares the map's error list, which may already hold entries, so failure
    // is judged by growth of the list and not by its being non-empty.
    const size_t before = f.errors().size();
    if (!node.IsObject()) {
        f.Expected(node, "a tileset");
        return false;
    }
    t.name = StringAt(node, "name", f);
    t.tileWidth = IntAt(node, "tilewidth", f, 0, true, 1, 4096);
    t.tileHeight = IntAt(node, "tileheight", f, 0, true, 1, 4096);
    t.tileCount = IntAt(node, "tilecount", f, 0, true, 1, 1 << 16);
    t.columns = IntAt(node, "columns", f, 0, true, 0, 4096);
    t.margin = IntAt(node, "margin", f, 0, false, 0, 4096);
    t.spacing = IntAt(node, "spacing", f, 0, false, 0, 4096);
    t.imageWidth = IntAt(node, "imagewidth", f, 0, false, 0, 1 << 15);
    t.imageHeight = IntAt(node, "imageheight", f, 0, false, 0, 1 << 15);
    ReadTileClasses(node, f, t);
    // Stops before the picture checks, where the fallback zeros would only add misleading errors.
    if (f.errors().size() != before) return false;
    std::string image = StringAt(node, "image", f);
    t.image = ContentPathBeside(t.file, image);
    if (t.image.empty()) {
        f.Error(node, "tileset '" + t.name + "' names no picture inside the content folder" +
                          (image.empty() ? "" : " ('" + image + "')"));
        return false;
    }
    // The last row may be partly filled, so the division rounds up: 10 tiles in 4 columns make (10
    // + 3) / 4 = 3 rows. With 16-pixel tiles, margin 1 and spacing 2 the picture must be at least
    // 2 + 64 + 6 = 72 wide and 2 + 48 + 4 = 54 high. The limits on the values read above keep
    // these sums within a 32-bit int.
    const int rows = t.columns > 0 ? (t.tileCount + t.columns - 1) / t.columns : 0;
    const int w = 2 * t.margin + t.columns * t.tileWidth + std::max(0, t.columns - 1) * t.spacing;
    const int h = 2 * t.margin + rows * t.tileHeight + std::max(0, rows - 1) * t.spacing;
    if (t.columns == 0 || w > t.imageWidth || h > t.imageHeight) {
        f.Error(node, "tileset '" + t.name + "': " + std::to_string(t.tileCount) + " tiles in " +
                          std::to_string(t.columns) + " columns do not fit its " +
                          std::to_string(t.imageWidth) + " x " + std::to_string(t.imageHeight) +
                          " picture");
        return false;
    }
    return true;
}

// One entry of the map's "tilesets": embedded, or a .tsj beside the map.
std::optional<TiledTileset> ReadTileset(const DataNode& entry, TiledFile& f,
                                        const TiledFileReader& readFile) {
    TiledTileset t;
    // Zero marks a missing or wrong first id. It is tested only after the body is read, so the
    // errors of both are reported.
    t.firstGid = static_cast<uint32_t>(IntAt(entry, "firstgid", f, 0, true, 1, TiledMap::GidMask));
    if (!entry.Has("source")) {
        // An embedded tileset's picture path is resolved beside the map file.
        t.file = f.file();
        if (!ReadTilesetBody(entry, f, t) || t.firstGid == 0) return std::nullopt;
        return t;
    }
    std::string source = StringAt(entry, "source", f);
    t.file = ContentPathBeside(f.file(), source);
    if (fs::path(source).extension() != ".tsj" && fs::path(source).extension() != ".json") {
        f.Error(entry.Get("source"),
                "tileset '" + source + "' is not saved as JSON; save it as a .tsj tileset");
        return std::nullopt;
    }
    if (t.file.empty()) {
        f.Error(entry.Get("source"), "tileset '" + source + "' is outside the content folder");
        return std::nullopt;
    }
    // A missing callback counts as a failed read. The document must outlive the node made from its
    // raw pointer below, so the shared pointer is held here.
    std::shared_ptr<const void> doc = readFile ? readFile(t.file, f.errors()) : nullptr;
    if (!doc) {
        f.Error(entry.Get("source"), "tileset '" + source + "' could not be read");
        return std::nullopt;
    }
    TiledFile own(t.file);
    bool read = ReadTilesetBody(DataNode(doc.get(), ""), own, t);
    // Copied before the result is tested, so a tileset that is dropped still leaves its errors.
    f.errors().insert(f.errors().end(), own.errors().begin(), own.errors().end());
    if (!read || t.firstGid == 0) return std::nullopt;
    return t;
}

}  // namespace

bool ReadTilesets(const DataNode& root, TiledFile& f, const TiledFileReader& readFile,
                  TiledMap& map) {
    if (!root.Has("tilesets")) return true;
    DataNode list = root.Get("tilesets");
    if (!list.IsArray()) {
        f.Expected(list, "a list of tilesets");
        return false;
    }
    bool all = true;
    for (int i = 0; i < list.Size(); ++i) {
        auto t = ReadTileset(list.At(i), f, readFile);
        if (t)
            map.tilesets.push_back(std::move(*t));
        else
            all = false;
    }
    std::sort(map.tilesets.begin(), map.tilesets.end(),
              [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
    // Comparing neighbours relies on the sort above. Shared ids are reported but do not change the
    // return value, so a caller must look at the errors as well.
    for (size_t i = 1; i < map.tilesets.size(); ++i) {
        const TiledTileset& a = map.tilesets[i - 1];
        if (a.Holds(map.tilesets[i].firstGid))
            f.Error(list,
                    "tilesets '" + a.name + "' and '" + map.tilesets[i].name + "' share tile ids");
    }
    return all;
}

}  // namespace engine::detail
