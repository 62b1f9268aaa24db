#include "engine/render/TileLayerRenderer.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/data/ContentCache.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {

// One picture holds a layer; past this many pixels (a quarter of a gigabyte)
// the layer is refused rather than the memory spent.
constexpr size_t kMostPixels = size_t{64} << 20;
// What a tile of an unreadable picture is drawn in: an opaque mid grey (0xAABBGGRR).
constexpr uint32_t kStandInColour = 0xFF808080u;

// Straight-alpha `src` over `dst`, both 0xAABBGGRR.
uint32_t Over(uint32_t src, uint32_t dst) {
    const uint32_t sa = src >> 24;
    if (sa == 255 || (dst >> 24) == 0) return sa ? src : dst;
    if (sa == 0) return dst;
    const uint32_t da = (dst >> 24) * (255 - sa) / 255, oa = sa + da;
    uint32_t out = oa << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        out |= ((s * sa + d * da) / oa) << shift;
    }
    return out;
}

void DrawTile(const TiledTileset& tileset, const PixelImage& picture, uint32_t cell, int left,
              int bottom, PixelImage& out) {
    const int local = static_cast<int>((cell & TiledMap::GidMask) - tileset.firstGid);
    const int tw = tileset.tileWidth, th = tileset.tileHeight;
    const int sx = tileset.margin + (local % tileset.columns) * (tw + tileset.spacing);
    const int sy = tileset.margin + (local / tileset.columns) * (th + tileset.spacing);
    const bool h = cell & TiledMap::FlippedHorizontally, v = cell & TiledMap::FlippedVertically,
               d = cell & TiledMap::FlippedDiagonally;
    for (int y = 0; y < th; ++y) {
        const int oy = bottom - th + y;
        if (oy < 0 || oy >= out.height) continue;
        for (int x = 0; x < tw; ++x) {
            const int ox = left + x;
            if (ox < 0 || ox >= out.width) continue;
            // Tiled swaps the axes first, then flips: undone in the opposite order.
            int u = h ? tw - 1 - x : x, w = v ? th - 1 - y : y;
            if (d) std::swap(u, w);
            const int px = sx + u, py = sy + w;
            if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
            uint32_t& dst = out.pixels[static_cast<size_t>(oy) * out.width + ox];
            dst = Over(picture.pixels[static_cast<size_t>(py) * picture.width + px], dst);
        }
    }
}

// A tileset's picture, or, when it does not decode, a plain stand-in of its size
// so the ground still shows where it is solid; the failure is said once a run.
const PixelImage* TilesetPicture(const TiledMap& map, const std::string& path) {
    SpriteLibrary& library = SpriteLibrary::Get();
    const std::string fallbackKey = "unreadable tileset picture " + path;
    if (const Sprite* fallback = library.Kept(fallbackKey)) return &fallback->image();
    std::string error;
    const Sprite* s = library.Load(path, error);
    if (s && !s->isShape()) return &s->image();
    const TiledTileset* tileset = nullptr;
    for (const TiledTileset& t : map.tilesets)
        if (t.image == path) tileset = &t;
    if (!tileset) return nullptr;
    if (s) error = "a shape, not a picture";
    Debug::LogError(
        ContentError{tileset->file, "", TilesetPictureProblem(*tileset, error)}.ToString());
    // No larger than a picture that did decode could be.
    const int side = static_cast<int>(kMaxPictureSide);
    PixelImage plain;
    plain.width = std::clamp(tileset->imageWidth, 1, side);
    plain.height = std::clamp(tileset->imageHeight, 1, side);
    plain.pixels.assign(static_cast<size_t>(plain.width) * plain.height, kStandInColour);
    return &library.Keep(fallbackKey, Sprite::FromPixels(fallbackKey, std::move(plain)))->image();
}

}  // namespace

PixelImage ComposeTileLayer(const TiledMap& map, const TiledTileLayer& layer,
                            const std::function<const PixelImage*(const std::string&)>& pictureOf) {
    PixelImage out;
    const size_t w = static_cast<size_t>(layer.width) * map.tileWidth,
                 h = static_cast<size_t>(layer.height) * map.tileHeight;
    if (w * h == 0 || w * h > kMostPixels) return out;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.pixels.assign(w * h, 0);
    for (int row = 0; row < layer.height; ++row) {
        for (int col = 0; col < layer.width; ++col) {
            const uint32_t cell = layer.cells[static_cast<size_t>(row) * layer.width + col];
            const TiledTileset* tileset = map.TilesetOf(cell & TiledMap::GidMask);
            const PixelImage* picture = tileset ? pictureOf(tileset->image) : nullptr;
            // A tile stands on its cell's bottom-left corner, as Tiled draws tiles larger than the
            // grid.
            if (picture)
                DrawTile(*tileset, *picture, cell, col * map.tileWidth, (row + 1) * map.tileHeight,
                         out);
        }
    }
    return out;
}

void TileLayerRenderer::PrepareToDraw() {
    if (_prepared) return;
    _prepared = true;
    SpriteLibrary& library = SpriteLibrary::Get();
    const std::string key = _map + "#" + std::to_string(_tileLayer);
    if (Sprite* kept = library.Kept(key)) return SetSprite(kept);
    std::vector<ContentError> errors;
    const TiledMap* map = ContentCache::Current().LoadMap(_map, errors);
    const TiledTileLayer* layer = map ? map->TileLayer(_tileLayer) : nullptr;
    for (const ContentError& e : errors) Debug::LogError(e.ToString());
    if (!layer) {
        Debug::LogError("TileLayerRenderer on '" + name() + "': no tile layer " +
                        std::to_string(_tileLayer) + " in " + _map + "; nothing is drawn");
        return;
    }
    std::map<std::string, const PixelImage*> pictures;  // asked for once per cell otherwise
    PixelImage picture = ComposeTileLayer(*map, *layer, [&](const std::string& path) {
        auto [at, fresh] = pictures.try_emplace(path, nullptr);
        if (fresh) at->second = TilesetPicture(*map, path);
        return at->second;
    });
    if (picture.pixels.empty()) {
        Debug::LogError("TileLayerRenderer on '" + name() + "': layer " +
                        std::to_string(_tileLayer) + " of " + _map +
                        " is too large to draw as one picture");
        return;
    }
    SetSprite(library.Keep(key, Sprite::FromPixels(key, std::move(picture), map->pixelsPerUnit)));
}

void TileLayerRenderer::Reflect(TypeBuilder<TileLayerRenderer>& t) {
    t.Base<SpriteRenderer>();
    t.Field("map", &TileLayerRenderer::_map);
    t.Field("tileLayer", &TileLayerRenderer::_tileLayer);
}

ENGINE_REGISTER_COMPONENT(TileLayerRenderer);

}  // namespace engine
