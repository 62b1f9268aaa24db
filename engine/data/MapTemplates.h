// What a map drawn in Tiled builds, written as the content's own template
// JSON so that it is placed, instantiated and checked like any template: its
// stage (the solid tile layers as merged colliders, drawn from the tileset,
// and the placed templates of its objects) and its scene part (the objects of
// classes that stand in the level's scene).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/data/MapClasses.h"
#include "engine/data/TiledMap.h"

namespace engine {

struct MapTemplates {
    // Where a generated object or override came from, for errors found later
    // while it is built: the map's object, layer or property, or a class entry.
    struct Origin {
        std::string generated;  // JSON pointer into the generated template
        ContentError place;     // file, pointer and label of its source
    };
    std::shared_ptr<const void> stage;
    std::shared_ptr<const void> scene;
    std::vector<Origin> stageOrigins, sceneOrigins;

    // An error about the generated template `file` made to name the map's own place.
    void Explain(ContentError& error, bool inScene) const;
};

// The component that draws a tile layer (engine render's), by its registered name.
inline constexpr const char* kTileLayerRenderer = "TileLayerRenderer";

// The templates `map` makes with `classes`; nothing, with every problem
// reported at the map's file, layer and object id, when the map breaks the
// rules: an unknown or missing class, too few or too many of a class, a link
// (a portal's exit) missing or naming no object, a property that no field
// takes or of the wrong type for it.
std::optional<MapTemplates> MakeMapTemplates(const TiledMap& map, const MapClasses& classes,
                                             std::vector<ContentError>& errors);

}  // namespace engine
