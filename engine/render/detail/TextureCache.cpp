#include "engine/render/detail/TextureCache.h"

#include <algorithm>

#include "engine/ui/detail/FontFaces.h"

namespace engine::detail {

namespace {
// Frames a shape size may go unused before its texture is freed.
constexpr int64_t kShapeKeepFrames = 120;
}  // namespace

TextureCache::~TextureCache() {
    Reset(nullptr);
}

void TextureCache::Reset(SDL_Renderer* renderer) {
    for (auto& [key, e] : _entries) SDL_DestroyTexture(e.texture);
    _entries.clear();
    _renderer = renderer;
}

SDL_Texture* TextureCache::Upload(const PixelImage& image) {
    if (!_renderer || image.width <= 0 || image.height <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       image.width, image.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

TextureCache::Entry* TextureCache::Find(const Key& key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return nullptr;
    it->second.lastUsed = _frame;
    return &it->second;
}

SDL_Texture* TextureCache::ForSprite(const Sprite& sprite, int width, int height,
                                     float unitPixels) {
    if (!sprite.IsShape()) {
        Key key{Kind::Bitmap, sprite.GetInstanceID(), 0, 0};
        if (Entry* e = Find(key)) return e->texture;
        SDL_Texture* t = Upload(sprite.image());
        _entries[key] = {t, _frame, sprite.image().width, sprite.image().height};
        return t;
    }
    // Huge shapes are drawn at a capped size and stretched; nothing on a phone screen needs more.
    width = std::clamp(width, 1, 4096);
    height = std::clamp(height, 1, 4096);
    Key key{Kind::Shape, sprite.GetInstanceID(), width, height};
    if (Entry* e = Find(key)) return e->texture;
    SDL_Texture* t = Upload(sprite.Rasterize(width, height, unitPixels));
    _entries[key] = {t, _frame, width, height};
    return t;
}

SDL_Texture* TextureCache::ForGlyph(int face, int pixelSize, char32_t ch, int& width, int& height) {
    Key key{Kind::Glyph, face, pixelSize, static_cast<int>(ch)};
    if (Entry* e = Find(key)) {
        width = e->width;
        height = e->height;
        return e->texture;
    }
    const PixelImage* image = FontFaces::Get().Glyph(face, pixelSize, ch);
    SDL_Texture* t = image ? Upload(*image) : nullptr;
    width = image ? image->width : 0;
    height = image ? image->height : 0;
    _entries[key] = {t, _frame, width, height};
    return t;
}

SDL_Texture* TextureCache::White() {
    Key key{Kind::White, 0, 0, 0};
    if (Entry* e = Find(key)) return e->texture;
    PixelImage white{1, 1, {0xFFFFFFFFu}};
    SDL_Texture* t = Upload(white);
    _entries[key] = {t, _frame, 1, 1};
    return t;
}

void TextureCache::EndFrame() {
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
