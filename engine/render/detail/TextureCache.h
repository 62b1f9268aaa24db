// Textures uploaded to one renderer: sprite bitmaps once, shape sprites once
// per pixel size they are shown at, glyphs once per face, size and
// character. Shape sizes that stop being used are dropped, so an animated
// scale does not fill memory.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

#include "engine/render/ShapeRasterizer.h"
#include "engine/render/Sprite.h"

namespace engine::detail {

class TextureCache {
public:
    enum class Kind { Bitmap, Shape, Glyph, White };
    // Kind, object or face, width or size, height or character, turn and flips, colour.
    using Key = std::tuple<Kind, int, int, int, int, uint32_t>;

    struct Sized {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    explicit TextureCache(SDL_Renderer* renderer = nullptr) : _renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    void Reset(SDL_Renderer* renderer);

    // A bitmap sprite's pixels tinted by `rgba` (0xAABBGGRR).
    Sized ForBitmap(const Sprite& sprite, uint32_t rgba);
    // A shape sprite at `width` x `height` pixels, turned, mirrored and filled as `look` says.
    Sized ForShape(const Sprite& sprite, int width, int height, float unitPixels,
                   const ShapeRasterizer::Look& look);
    SDL_Texture* ForGlyph(int face, int pixelSize, char32_t ch, int& width, int& height);
    SDL_Texture* White();
    // Drops shape textures unused for a while; called once a frame.
    void EndFrame();
    int Count() const { return static_cast<int>(_entries.size()); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int64_t lastUsed = 0;
        int width = 0;
        int height = 0;
    };
    SDL_Texture* Upload(const PixelImage& image);
    Entry* Find(const Key& key);

    SDL_Renderer* _renderer = nullptr;
    std::map<Key, Entry> _entries;
    int64_t _frame = 0;
};

}  // namespace engine::detail
