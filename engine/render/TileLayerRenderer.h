// Draws one tile layer of a map drawn in Tiled from its tilesets' pictures.
// The tiles are put together into one picture the first time the layer is
// drawn and kept for the runtime's life: a headless run never pays for it, and
// a stage spawned again for a retry draws at once.
#pragma once

#include <functional>
#include <string>

#include "engine/data/TiledMap.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

class TileLayerRenderer : public SpriteRenderer {
public:
    const std::string& map() const { return _map; }
    int tileLayer() const { return _tileLayer; }

    void PrepareToDraw() override;

    static void Reflect(TypeBuilder<TileLayerRenderer>& t);

private:
    std::string _map;    // the map's content path
    int _tileLayer = 0;  // the layer's id in the map
    bool _prepared = false;
};

// The tiles of `layer` in one picture of the layer's size in map pixels, each
// cut from its tileset's picture (`pictureOf` a tileset image's content path;
// null leaves its tiles out) and turned as Tiled's flip bits say; an empty
// picture when the layer is too large to hold as one.
PixelImage ComposeTileLayer(const TiledMap& map, const TiledTileLayer& layer,
                            const std::function<const PixelImage*(const std::string&)>& pictureOf);

}  // namespace engine
