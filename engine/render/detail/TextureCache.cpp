#include "engine/render/detail/TextureCache.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontFaces.h"

namespace engine::detail {

namespace {
// Frames a shape size may go unused before its texture is freed.
constexpr int64_t kShapeKeepFrames = 120;
}  // namespace

TextureCache::Entry* TextureCache::Find(const Key& key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return nullptr;
    it->second.lastUsed = _frame;
    return &it->second;
}

TextureCache::Entry& TextureCache::Add(const Key& key, Texture texture, bool empty) {
    Entry& e = _entries[key];
    e = {std::move(texture), empty, _frame};
    return e;
}

const Texture& TextureCache::ForBitmap(const Sprite& sprite) {
    Key key{Kind::Bitmap, sprite.GetInstanceID(), 0, 0, 0};
    if (Entry* e = Find(key)) return e->texture;
    return Add(key, Texture::PremultipliedOf(sprite.image())).texture;
}

const Texture& TextureCache::ForShape(const Sprite& sprite, int width, int height, float unitPixels,
                                      const ShapeRasterizer::Look& look) {
    // Huge shapes are drawn at a capped size and stretched; nothing on a phone screen needs more.
    width = std::clamp(width, 1, 4096);
    height = std::clamp(height, 1, 4096);
    int turn = static_cast<int>(std::lround(look.degrees * 10.0f));
    turn = ((turn % 3600) + 3600) % 3600;
    int variant = turn * 4 + (look.flipX ? 1 : 0) + (look.flipY ? 2 : 0);
    Key key{Kind::Shape, sprite.GetInstanceID(), width, height, variant};
    if (Entry* e = Find(key)) return e->texture;
    ShapeRasterizer::Look exact = look;
    exact.degrees = turn / 10.0f;
    exact.rgba = 0xFFFFFFFFu;
    PixelImage image = ShapeRasterizer::Rasterize(sprite.shape(), width, height, unitPixels, exact);
    return Add(key, Texture::CoverageOf(image)).texture;
}

const Texture* TextureCache::ForGlyph(int face, int pixelSize, char32_t ch) {
    Key key{Kind::Glyph, face, pixelSize, static_cast<int>(ch), 0};
    Entry* e = Find(key);
    if (!e) {
        const PixelImage* image = FontFaces::Get().Glyph(face, pixelSize, ch);
        bool empty = !image || image->width <= 0 || image->height <= 0;
        e = &Add(key, empty ? Texture{} : Texture::CoverageOf(*image), empty);
    }
    return e->empty ? nullptr : &e->texture;
}

const Texture& TextureCache::White() {
    Key key{Kind::White, 0, 0, 0, 0};
    if (Entry* e = Find(key)) return e->texture;
    return Add(key, Texture::CoverageOf(PixelImage{1, 1, {0xFFFFFFFFu}})).texture;
}

const Sprite& TextureCache::Rectangle() {
    if (!_rectangle) _rectangle = Sprite::FromShape("rectangle", {});
    return *_rectangle;
}

void TextureCache::EndFrame() {
    ++_frame;
    std::erase_if(_entries, [this](const auto& item) {
        return std::get<0>(item.first) == Kind::Shape &&
               _frame - item.second.lastUsed > kShapeKeepFrames;
    });
}

}  // namespace engine::detail
