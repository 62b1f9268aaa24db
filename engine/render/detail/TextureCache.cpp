/*
 * Turns pictures into SDL textures on first request and hands out the same texture afterwards.
 * Bitmap, shape, glyph and white requests each build a key and try Find; on a miss they make the
 * pixels, pass them to Upload and store the result, even a null one, so a failure is not retried
 * while its entry lives. The map owns the textures and callers only borrow them: a pointer is good
 * until Reset, destruction or, for shapes, the EndFrame that drops it.
 */
#include "engine/render/detail/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/detail/FontFaces.h"

namespace engine::detail {

namespace {
// Frames a shape size may go unused before its texture is freed.
constexpr int64_t kShapeKeepFrames = 120;
}  // namespace

TextureCache::~TextureCache() {
    Reset(nullptr);
}

// Textures belong to the renderer that made them, and SDL frees them along with it, so call this
// before destroying the old renderer. Clearing also forgets null entries stored while there was no
// renderer.
void TextureCache::Reset(SDL_Renderer* renderer) {
    for (auto& [key, e] : _entries) SDL_DestroyTexture(e.texture);
    _entries.clear();
    _renderer = renderer;
}

SDL_Texture* TextureCache::Upload(const PixelImage& image) {
    if (!_renderer || image.width <= 0 || image.height <= 0) return nullptr;
    // ARGB8888 is the format SDL's fast software blitters are written for; the
    // RGBA bytes of our images are swizzled once here.
    SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) return nullptr;
    std::vector<uint32_t> argb(image.pixels.size());
    for (size_t i = 0; i < argb.size(); ++i) {
        uint32_t p = image.pixels[i];
        // Alpha and green stay put while red and blue trade places: 0x80112233 becomes 0x80332211.
        argb[i] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    }
    SDL_UpdateTexture(t, nullptr, argb.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

TextureCache::Entry* TextureCache::Find(const Key& key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return nullptr;
    // A hit counts as use, which is what keeps a shape alive in EndFrame.
    it->second.lastUsed = _frame;
    return &it->second;
}

TextureCache::Sized TextureCache::ForBitmap(const Sprite& sprite, uint32_t rgba) {
    Key key{Kind::Bitmap, sprite.GetInstanceID(), 0, 0, 0, rgba};
    if (Entry* e = Find(key)) return {e->texture, e->width, e->height};
    PixelImage tinted = sprite.image();
    if (rgba != 0xFFFFFFFFu) {
        // Tinting once per colour keeps the per-frame blit unmodulated.
        auto channel = [](uint32_t p, int shift, uint32_t tint) {
            // Adding 127 rounds to nearest: 128 tinted by 127 gives 64, where plain division would
            // give 63. A tint of 255 leaves the channel unchanged.
            return (((p >> shift) & 0xFFu) * ((tint >> shift) & 0xFFu) + 127) / 255 << shift;
        };
        for (uint32_t& p : tinted.pixels)
            p = channel(p, 0, rgba) | channel(p, 8, rgba) | channel(p, 16, rgba) |
                channel(p, 24, rgba);
    }
    SDL_Texture* t = Upload(tinted);
    _entries[key] = {t, _frame, tinted.width, tinted.height};
    return {t, tinted.width, tinted.height};
}

TextureCache::Sized TextureCache::ForShape(const Sprite& sprite, int width, int height,
                                           float unitPixels, const ShapeRasterizer::Look& look) {
    // Huge shapes are drawn at a capped size and stretched; nothing on a phone screen needs more.
    width = std::clamp(width, 1, 4096);
    // Clamping comes before the key is built, so heights 5000 and 6000 share one entry, and zero
    // or negative sizes become 1.
    height = std::clamp(height, 1, 4096);
    int turn = static_cast<int>(std::lround(look.degrees * 10.0f));
    // The remainder keeps its sign in C++, hence the second wrap: -90 degrees is -900 tenths and
    // ends as 2700, the same key as 270 degrees.
    turn = ((turn % 3600) + 3600) % 3600;
    // Multiplying by 4 frees the two low bits for the flips: 2700 with flipX gives 10801.
    int variant = turn * 4 + (look.flipX ? 1 : 0) + (look.flipY ? 2 : 0);
    Key key{Kind::Shape, sprite.GetInstanceID(), width, height, variant, look.rgba};
    if (Entry* e = Find(key)) return {e->texture, e->width, e->height};
    ShapeRasterizer::Look exact = look;
    // Drawn at the rounded angle, so the cached picture does not depend on which nearby angle
    // asked first.
    exact.degrees = turn / 10.0f;
    PixelImage image = ShapeRasterizer::Rasterize(sprite.shape(), width, height, unitPixels, exact);
    SDL_Texture* t = Upload(image);
    _entries[key] = {t, _frame, image.width, image.height};
    return {t, image.width, image.height};
}

SDL_Texture* TextureCache::ForGlyph(int face, int pixelSize, char32_t ch, int& width, int& height) {
    Key key{Kind::Glyph, face, pixelSize, static_cast<int>(ch), 0, 0};
    if (Entry* e = Find(key)) {
        width = e->width;
        height = e->height;
        return e->texture;
    }
    const PixelImage* image = FontFaces::Get().Glyph(face, pixelSize, ch);
    // A character without an image is stored as null with size 0 x 0, so the font is not asked
    // again.
    SDL_Texture* t = image ? Upload(*image) : nullptr;
    width = image ? image->width : 0;
    height = image ? image->height : 0;
    _entries[key] = {t, _frame, width, height};
    return t;
}

SDL_Texture* TextureCache::White() {
    Key key{Kind::White, 0, 0, 0, 0, 0};
    if (Entry* e = Find(key)) return e->texture;
    PixelImage white{1, 1, {0xFFFFFFFFu}};
    SDL_Texture* t = Upload(white);
    _entries[key] = {t, _frame, 1, 1};
    return t;
}

void TextureCache::EndFrame() {
    // The count moves first, so a shape used in this frame has age 1 and survives. One last used
    // at frame 10 goes when the count reaches 131, as 121 exceeds the limit.
    ++_frame;
    for (auto it = _entries.begin(); it != _entries.end();) {
        bool stale = std::get<0>(it->first) == Kind::Shape &&
                     _frame - it->second.lastUsed > kShapeKeepFrames;
        if (stale) {
            SDL_DestroyTexture(it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::detail
