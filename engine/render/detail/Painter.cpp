/*
 * Turns sprites, radial fills and glyphs into operations on a DrawList, taking their pixels from
 * the texture cache. Coordinates come in with y up and are recorded with y down, by subtracting
 * from _height. When the frame's scale is not 1, the public calls first convert their input to
 * frame pixels, and the InFrame methods work on from there. Upright quads become fills or box
 * copies, turned bitmaps and partial radial fills go through an affine mapping, and uncropped
 * shapes are rasterised already turned and then copied unscaled.
 */
#include "engine/render/detail/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

uint32_t Byte(float v) {
    // Out-of-range channels are clamped before scaling; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<uint32_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// A screen coordinate in whole pixels. Far-off quads are clipped by the frame;
// holding the number within a million pixels first keeps the differences of two
// in range (an animated scale of 4e9 made one past an int).
int Pixel(float v) {
    // NaN is tested first because a clamp would let it through, and rounding it to an integer has
    // no defined result.
    return std::isnan(v) ? 0 : static_cast<int>(std::lround(std::clamp(v, -1e6f, 1e6f)));
}

bool AxisAligned(const Matrix2D& m) {
    // Only the off-diagonal terms are tested, so mirrored and half-turned quads pass too; their
    // corners then arrive in reverse order, which FillRect and Blit both put right.
    return std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f;
}

FrameBuffer::Tint TintOf(const Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// The texels a quad's texture share covers.
FrameBuffer::Box SourceBox(const Quad& quad, const Texture& t) {
    FrameBuffer::Box src{static_cast<int>(std::lround(quad.u0 * t.width)),
                         static_cast<int>(std::lround(quad.v0 * t.height)), 0, 0};
    // The far edge is rounded and the near one subtracted, rather than rounding the width, so
    // neighbouring shares meet. On 10 texels, shares 0-0.25 and 0.25-0.5 take columns 0-3 and 3-5.
    // A share too thin to round to a texel still gets one.
    src.width = std::max(1, static_cast<int>(std::lround(quad.u1 * t.width)) - src.x);
    src.height = std::max(1, static_cast<int>(std::lround(quad.v1 * t.height)) - src.y);
    return src;
}

}  // namespace

Painter::Painter(TextureCache& textures, DrawList& list, int width, int height, Vector2 scale)
    : _textures(textures),
      _list(list),
      _width(width),
      _height(height),
      _scale(scale),
      _scaled(scale.x != 1.0f || scale.y != 1.0f) {}

Quad Painter::InFrame(const Quad& quad) const {
    Quad q = quad;
    // The scale is multiplied on the left, so it acts after the quad's own transform and holds for
    // turned quads as well.
    q.toScreen = Matrix2D{_scale.x, 0, 0, _scale.y, 0, 0} * quad.toScreen;
    // A zero raster size stays zero, which later means that the size is measured from the quad on
    // screen.
    q.rasterSize = {quad.rasterSize.x * _scale.x, quad.rasterSize.y * _scale.y};
    return q;
}

void Painter::DrawSprite(const Sprite* sprite, const Quad& quad, const Color& color,
                         float unitPixels, bool flipX, bool flipY) {
    if (!_scaled) return DrawSpriteInFrame(sprite, quad, color, unitPixels, flipX, flipY);
    // unitPixels is a single number, so it follows the vertical scale, as the glyph size does.
    DrawSpriteInFrame(sprite, InFrame(quad), color, unitPixels * _scale.y, flipX, flipY);
}

void Painter::DrawRadial(const Sprite* sprite, const Quad& quad, const Color& color,
                         float unitPixels, float amount, int origin, bool clockwise) {
    if (!_scaled)
        return DrawRadialInFrame(sprite, quad, color, unitPixels, amount, origin, clockwise);
    DrawRadialInFrame(sprite, InFrame(quad), color, unitPixels * _scale.y, amount, origin,
                      clockwise);
}

void Painter::DrawGlyph(int face, int pixelSize, char32_t ch, float x, float yTop,
                        const Color& color) {
    if (_scaled) {
        // Glyphs are rendered at the frame's size, not shrunk from the screen's.
        pixelSize = std::max(1, static_cast<int>(std::lround(pixelSize * _scale.y)));
        x *= _scale.x;
        yTop *= _scale.y;
    }
    // The lookup may give null, in which case nothing is recorded or counted.
    const Texture* glyph = textures().ForGlyph(face, pixelSize, ch);
    if (!glyph) return;
    // _height is in frame pixels, so yTop has to be scaled before it is subtracted here.
    _list.Draw(*glyph, {0, 0, glyph->width, glyph->height}, Pixel(x), Pixel(_height - yTop),
               TintOf(color));
    ++_drawCalls;
}

void Painter::DrawSpriteInFrame(const Sprite* sprite, const Quad& quad, const Color& color,
                                float unitPixels, bool flipX, bool flipY) {
    if (color.a <= 0.0f || quad.width == 0 || quad.height == 0) return;
    // FillRect counts its own draw call; returning here keeps the increment below from counting it
    // twice.
    if (!sprite && AxisAligned(quad.toScreen)) return FillRect(quad, color);
    // A turned flat quad keeps anti-aliased edges as a rectangle shape.
    if (!sprite) sprite = &textures().Rectangle();
    if (sprite->isShape()) {
        DrawShape(*sprite, quad, color, unitPixels, flipX, flipY);
    } else {
        const Texture& t = textures().ForBitmap(*sprite);
        Blit(t, SourceBox(quad, t), quad, flipX, flipY, color);
    }
    ++_drawCalls;
}

void Painter::FillRect(const Quad& quad, const Color& color) {
    Vector2 a = quad.toScreen.MultiplyPoint({quad.x, quad.y});
    Vector2 b = quad.toScreen.MultiplyPoint({quad.x + quad.width, quad.y + quad.height});
    // Edges are rounded one by one, so rectangles that share an edge leave neither a gap nor an
    // overlap. Edges at 10.4 and 20.6 become 10 and 21, a width of 11; taken as y in a frame 100
    // high, they cover rows 79 up to 90.
    int x0 = Pixel(std::min(a.x, b.x));
    int x1 = Pixel(std::max(a.x, b.x));
    int y0 = Pixel(std::min(a.y, b.y));
    int y1 = Pixel(std::max(a.y, b.y));
    _list.Fill({x0, _height - y1, x1 - x0, y1 - y0}, TintOf(color));
    ++_drawCalls;
}

void Painter::DrawShape(const Sprite& sprite, const Quad& quad, const Color& color,
                        float unitPixels, bool flipX, bool flipY) {
    const Matrix2D& m = quad.toScreen;
    bool cropped = quad.u0 != 0 || quad.v0 != 0 || quad.u1 != 1 || quad.v1 != 1;
    // A raster size given with the quad wins over the measured one.
    Vector2 px = quad.rasterSize.sqrMagnitude() > 0 ? quad.rasterSize : ScreenSize(quad);
    ShapeRasterizer::Look look;
    // A fill crop is cut from the upright shape; fills are not turned in this game.
    look.degrees = cropped ? 0.0f : Mathf::Atan2(m.b, m.a) * Rad2Deg;
    look.flipX = flipX;
    // A negative determinant means the matrix mirrors. The angle is taken from the x axis alone,
    // so the mirror is left over as a vertical flip, and it cancels one already asked for. A
    // matrix with a = -1 and d = 1 gives 180 degrees plus a flip, which together mirror left to
    // right.
    look.flipY = flipY != (m.a * m.d - m.b * m.c < 0);
    const Texture& t = textures().ForShape(sprite, Pixel(px.x), Pixel(px.y), unitPixels, look);
    // The flips already went into the look, so Blit is not asked for them again.
    if (cropped) return Blit(t, SourceBox(quad, t), quad, false, false, color);
    // Whole pixels and the texture's own size: an unscaled copy.
    Vector2 centre = m.MultiplyPoint({quad.x + quad.width * 0.5f, quad.y + quad.height * 0.5f});
    // Placed by its centre, since a turned shape's texture need not have the quad's size.
    int x = Pixel(centre.x - t.width * 0.5f);
    int y = Pixel(_height - centre.y - t.height * 0.5f);
    _list.Draw(t, {0, 0, t.width, t.height}, x, y, TintOf(color));
}

void Painter::Blit(const Texture& t, FrameBuffer::Box src, const Quad& quad, bool flipX, bool flipY,
                   const Color& color) {
    const Matrix2D& m = quad.toScreen;
    if (!AxisAligned(m)) {
        FrameBuffer::Mapping map = MappingOf(quad);
        // The shares are taken back from the whole-texel box, so a turned quad shows the same crop
        // as an upright one.
        map.u0 = static_cast<float>(src.x) / t.width;
        map.v0 = static_cast<float>(src.y) / t.height;
        map.u1 = static_cast<float>(src.x + src.width) / t.width;
        map.v1 = static_cast<float>(src.y + src.height) / t.height;
        map.flipX = flipX;
        map.flipY = flipY;
        return _list.DrawMapped(t, map, Bounds(quad), TintOf(color));
    }
    Vector2 a = m.MultiplyPoint({quad.x, quad.y});
    Vector2 b = m.MultiplyPoint({quad.x + quad.width, quad.y + quad.height});
    // Swapping the corners makes the width positive, and toggling the flip keeps the mirroring:
    // corners at 30 and 10 become 10 to 30 flipped, or unflipped if a flip was asked for as well.
    if (a.x > b.x) {
        std::swap(a.x, b.x);
        flipX = !flipX;
    }
    if (a.y > b.y) {
        std::swap(a.y, b.y);
        flipY = !flipY;
    }
    int x0 = Pixel(a.x), x1 = Pixel(b.x);
    int y0 = Pixel(a.y), y1 = Pixel(b.y);
    _list.DrawScaled(t, src, {x0, _height - y1, x1 - x0, y1 - y0}, flipX, flipY, TintOf(color));
}

FrameBuffer::Box Painter::Bounds(const Quad& q) const {
    // Starts inside out, so the first corner replaces all four limits.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vector2 corner : {Vector2{q.x, q.y}, Vector2{q.x + q.width, q.y},
                           Vector2{q.x, q.y + q.height}, Vector2{q.x + q.width, q.y + q.height}}) {
        Vector2 s = q.toScreen.MultiplyPoint(corner);
        x0 = std::min(x0, s.x);
        x1 = std::max(x1, s.x);
        y0 = std::min(y0, _height - s.y);
        y1 = std::max(y1, _height - s.y);
    }
    // Far-off quads are clipped by the frame; keep the numbers in range first.
    auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    // Floor and ceil round outwards so that no touched pixel is left out: 10.2 to 20.7 gives left
    // 10 and width 11.
    int left = whole(std::floor(x0)), top = whole(std::floor(y0));
    return {left, top, whole(std::ceil(x1)) - left, whole(std::ceil(y1)) - top};
}

FrameBuffer::Mapping Painter::MappingOf(const Quad& q) const {
    FrameBuffer::Mapping m;
    // Rows count down from the top; the quad's matrix counts y up.
    Matrix2D rowsToScreen{1, 0, 0, -1, 0, static_cast<float>(_height)};
    // Read from right to left: the row is first turned into a y that counts up, then carried back
    // into the quad's space. In a frame 100 high, the centre of the top row, 0.5, becomes 99.5.
    m.screenToLocal = q.toScreen.Inverse() * rowsToScreen;
    m.x = q.x;
    m.y = q.y;
    m.width = q.width;
    m.height = q.height;
    m.u0 = q.u0;
    m.v0 = q.v0;
    m.u1 = q.u1;
    m.v1 = q.v1;
    return m;
}

void Painter::DrawRadialInFrame(const Sprite* sprite, const Quad& quad, const Color& color,
                                float unitPixels, float amount, int origin, bool clockwise) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.0f || color.a <= 0.0f || quad.width == 0 || quad.height == 0) return;
    // A full fill needs no sector, so it takes the ordinary sprite path, which also does the
    // counting.
    if (amount >= 1.0f) return DrawSpriteInFrame(sprite, quad, color, unitPixels, false, false);
    // Stays in use when there is no sprite, so the sector is painted in the plain colour.
    const Texture* t = &textures().White();
    if (sprite && sprite->isShape()) {
        Vector2 px = quad.rasterSize.sqrMagnitude() > 0 ? quad.rasterSize : ScreenSize(quad);
        // Rasterised upright with the default look, because the mapping below applies the quad's
        // turn.
        t = &textures().ForShape(*sprite, Pixel(px.x), Pixel(px.y), unitPixels, {});
    } else if (sprite) {
        t = &textures().ForBitmap(*sprite);
    }
    const float startByOrigin[] = {-90.0f, 0.0f, 90.0f, 180.0f};
    FrameBuffer::Mapping m = MappingOf(quad);
    m.sector = true;
    // Origins 0 to 3 start at the bottom, right, top and left in the quad's y-up space; other
    // values are clamped to stay inside the table.
    m.start = startByOrigin[std::clamp(origin, 0, 3)] * Deg2Rad;
    // A quarter clockwise from origin 2 starts at 90 degrees and sweeps -90, which keeps the upper
    // right quarter.
    m.sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f) * Deg2Rad;
    _list.DrawMapped(*t, m, Bounds(quad), TintOf(color));
    ++_drawCalls;
}

}  // namespace engine::detail
