// Textures ready for the compositor: sprite bitmaps once, shape sprites once
// per pixel size and turn they are shown at, glyphs once per face, size and
// character. Shapes and glyphs are coverage masks painted in their colour at
// draw time, so colour and fade animations never rasterise anything. Shape
// sizes that stop being used are dropped after a while, and at once beyond a
// budget of bytes, so an animated scale does not fill memory.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "engine/render/ShapeRasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/detail/Texture.h"

namespace engine::detail {

class TextureCache {
public:
    enum class Kind { Bitmap, Shape, Glyph, White };
    // Kind, object or face, width or size, height or character, turn and flips
    // (for a glyph, the fonts' generation it was drawn at).
    using Key = std::tuple<Kind, int, int, int, int>;

    // A bitmap sprite's pixels, premultiplied.
    const Texture& ForBitmap(const Sprite& sprite);
    // A shape sprite's coverage at `width` x `height` pixels, turned and
    // mirrored as `look` says (its colour is applied when drawing).
    const Texture& ForShape(const Sprite& sprite, int width, int height, float unitPixels,
                            const ShapeRasterizer::Look& look);
    // Null when the character has no glyph image (a space, or no font).
    const Texture* ForGlyph(int face, int pixelSize, char32_t ch);
    // One fully covered pixel, stretched for flat quads.
    const Texture& White();
    // The shape that turned flat quads are drawn as.
    const Sprite& Rectangle();
    // Drops shape textures unused for a while, and glyphs of fonts since
    // changed; called once a frame, when no texture handed out is in use.
    void EndFrame();
    void Clear() { _entries.clear(); }
    int count() const { return static_cast<int>(_entries.size()); }

private:
    struct Entry {
        Texture texture;
        bool empty = false;
        int64_t lastUsed = 0;
    };
    Entry* Find(const Key& key);
    void DropSpareShapes();
    Entry& Add(const Key& key, Texture texture, bool empty = false);

    std::map<Key, Entry> _entries;
    std::unique_ptr<Sprite> _rectangle;
    int64_t _frame = 0;
    uint64_t _serials = 0;
};

}  // namespace engine::detail
