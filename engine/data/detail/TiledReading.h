// Reading Tiled's JSON: where errors go and the small readers of its values,
// shared by the map and tileset readers.
#pragma once

#include <string>
#include <vector>

#include "engine/data/BindContext.h"
#include "engine/data/DataNode.h"
#include "engine/data/TiledMap.h"

namespace engine::detail {

// Errors of one Tiled file, at JSON pointers into it.
using TiledFile = PlainContext;

// A whole number of `node` under `key` within [lo, hi]; `fallback` when it is
// absent (an error too when `required`) or wrong.
int IntAt(const DataNode& node, const char* key, TiledFile& f, int fallback, bool required,
          int lo = 0, int hi = 1 << 20);
float FloatAt(const DataNode& node, const char* key, TiledFile& f, float fallback);
std::string StringAt(const DataNode& node, const char* key, TiledFile& f);
bool BoolAt(const DataNode& node, const char* key, TiledFile& f, bool fallback);
// An object's or a tile's class, under the name the Tiled version that saved it used.
std::string ClassAt(const DataNode& node, TiledFile& f);
// The custom properties of `owner`; `where` names it in messages.
std::vector<TiledProperty> ReadProperties(const DataNode& owner, TiledFile& f,
                                          const std::string& where);
// The map's tilesets, embedded or read with `readFile`, by first tile id;
// false when any could not be read.
bool ReadTilesets(const DataNode& root, TiledFile& f, const TiledFileReader& readFile,
                  TiledMap& map);

}  // namespace engine::detail
