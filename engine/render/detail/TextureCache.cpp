#include "engine/render/detail/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/FontFaces.h"

namespace engine::detail {

namespace {
// Frames a shape size may go unused before its texture is freed.
constexpr int64_t kShapeKeepFrames = 120;
// Bytes of shape textures kept beyond those in use: a large panel growing on
// an animator makes a new size every frame, megabytes each at full screen.
constexpr size_t kSpareShapeBytes = 16u << 20;

size_t BytesOf(const Texture& t) {
    return t.coverage.size() + t.argb.size() * sizeof(uint32_t) +
           t.rows.size() * sizeof(Texture::Row);
}
}  // namespace

TextureCache::Entry* TextureCache::Find(const Key& key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return nullptr;
    // A hit counts as use, which is what keeps a shape alive in EndFrame.
    it->second.lastUsed = _frame;
    return &it->second;
}

TextureCache::Entry& TextureCache::Add(const Key& key, Texture texture, bool empty) {
    Entry& e = _entries[key];
    e = {std::move(texture), empty, _frame};
    e.texture.serial = ++_serials;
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
    FontFaces& faces = FontFaces::Get();
    // A face that arrived since draws its glyphs anew; the older ones go at the frame's end.
    Key key{Kind::Glyph, face, pixelSize, static_cast<int>(ch), faces.Generation()};
    Entry* e = Find(key);
    if (!e) {
        const PixelImage* image = faces.Glyph(face, pixelSize, ch);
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
    const int glyphs = FontFaces::Get().Generation();
    std::erase_if(_entries, [this, glyphs](const auto& item) {
        const Kind kind = std::get<0>(item.first);
        return (kind == Kind::Shape && _frame - item.second.lastUsed > kShapeKeepFrames) ||
               (kind == Kind::Glyph && std::get<4>(item.first) != glyphs);
    });
    DropSpareShapes();
}

// The shapes this frame did not use, least recently used first, until their bytes fit.
void TextureCache::DropSpareShapes() {
    std::vector<std::pair<int64_t, Key>> spare;
    size_t bytes = 0;
    for (const auto& [key, entry] : _entries)
        if (std::get<0>(key) == Kind::Shape && entry.lastUsed < _frame - 1) {
            spare.emplace_back(entry.lastUsed, key);
            bytes += BytesOf(entry.texture);
        }
    if (bytes <= kSpareShapeBytes) return;
    std::sort(spare.begin(), spare.end());
    for (const auto& [lastUsed, key] : spare) {
        if (bytes <= kSpareShapeBytes) break;
        auto it = _entries.find(key);
        bytes -= BytesOf(it->second.texture);
        _entries.erase(it);
    }
}

}  // namespace engine::detail
