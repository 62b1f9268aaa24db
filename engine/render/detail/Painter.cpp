/*
 * Turns quads with y up into SDL calls with y down, flipping y against the backend's height as
 * each destination is built. DrawSprite picks a plain fill, a rasterised shape or a bitmap;
 * bitmaps and cropped shapes end in Blit, while a whole shape is copied at its texture's own size.
 * DrawRadial builds its own triangles and hands a full fill back to DrawSprite. The paths share
 * one texture cache and one count of draws.
 */
#include "engine/render/detail/Painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::detail {

namespace {

// Clamping comes first so that an out-of-range value can't wrap: 1.2 gives 255, and 0.5 gives
// 127.5, rounded to 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// Mirroring and half turns pass this test too, as they only change the signs of a and d; a quarter
// turn doesn't.
bool AxisAligned(const Matrix2D& m) {
    return std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f;
}

// Red sits in the lowest byte and alpha in the highest, so opaque red is 0xFF0000FF.
uint32_t Packed(const Color& c) {
    return static_cast<uint32_t>(Byte(c.r)) | static_cast<uint32_t>(Byte(c.g)) << 8 |
           static_cast<uint32_t>(Byte(c.b)) << 16 | static_cast<uint32_t>(Byte(c.a)) << 24;
}

}  // namespace

// Measures the two transformed sides, so turning or mirroring leaves the result unchanged: a width
// of 40 under a scale of 2 is 80 at any angle.
Vector2 Painter::ScreenSize(const Quad& q) {
    Vector2 ax = q.toScreen.MultiplyVector({q.width, 0});
    Vector2 ay = q.toScreen.MultiplyVector({0, q.height});
    return {ax.Magnitude(), ay.Magnitude()};
}

void Painter::Tint(SDL_Texture* t, const Color& c) {
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
}

void Painter::DrawSprite(const Sprite* sprite, const Quad& quad, const Color& color,
                         float unitPixels, bool flipX, bool flipY) {
    if (color.a <= 0.0f || quad.width == 0 || quad.height == 0) return;
    // Opaque flat rectangles are plain fills; translucent ones blend faster as a baked texture.
    if (!sprite && color.a >= 1.0f && AxisAligned(quad.toScreen)) return FillRect(quad, color);
    if (!sprite) {
        if (!_rectangle) _rectangle = Sprite::FromShape("rectangle", {});
        sprite = _rectangle.get();
    }
    if (sprite->IsShape())
        DrawShape(*sprite, quad, color, unitPixels, flipX, flipY);
    else
        DrawBitmap(*sprite, quad, color, flipX, flipY);
    // FillRect counts its own draw and returns above, so a flat fill isn't counted twice.
    ++_drawCalls;
}

void Painter::FillRect(const Quad& quad, const Color& color) {
    Vector2 a = quad.toScreen.MultiplyPoint({quad.x, quad.y});
    Vector2 b = quad.toScreen.MultiplyPoint({quad.x + quad.width, quad.y + quad.height});
    // Edges are rounded rather than the size, so quads that share an edge still meet: 10.4 to 20.6
    // fills 10 to 21, 11 pixels wide.
    float x0 = std::round(std::min(a.x, b.x)), x1 = std::round(std::max(a.x, b.x));
    float y0 = std::round(std::min(a.y, b.y)), y1 = std::round(std::max(a.y, b.y));
    SDL_FRect dst{x0, static_cast<float>(_backend.Height()) - y1, x1 - x0, y1 - y0};
    SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderFillRectF(_renderer, &dst);
    ++_drawCalls;
}

void Painter::DrawShape(const Sprite& sprite, const Quad& quad, const Color& color,
                        float unitPixels, bool flipX, bool flipY) {
    const Matrix2D& m = quad.toScreen;
    bool cropped = quad.u0 != 0 || quad.v0 != 0 || quad.u1 != 1 || quad.v1 != 1;
    Vector2 px = quad.rasterSize.SqrMagnitude() > 0 ? quad.rasterSize : ScreenSize(quad);
    ShapeRasterizer::Look look;
    // A fill crop is cut from the upright shape; fills are not turned in this game.
    look.degrees = cropped ? 0.0f : std::atan2(m.b, m.a) * Rad2Deg;
    look.flipX = flipX;
    // The angle follows the x axis alone, so a mirrored quad (negative determinant) needs an extra
    // vertical flip. Mirroring in x reads as 180 degrees plus that flip, which gives the same
    // picture.
    look.flipY = flipY != (m.a * m.d - m.b * m.c < 0);
    look.rgba = Packed(color);
    TextureCache::Sized t =
        Textures().ForShape(sprite, static_cast<int>(std::lround(px.x)),
                            static_cast<int>(std::lround(px.y)), unitPixels, look);
    if (!t.texture) return;
    const float screenH = static_cast<float>(_backend.Height());
    if (cropped) {
        SDL_Rect src{static_cast<int>(std::lround(quad.u0 * t.width)),
                     static_cast<int>(std::lround(quad.v0 * t.height)), 0, 0};
        // The far edge is rounded before the subtraction so neighbouring crops meet: 0.25 to 0.5
        // of 64 texels is x 16, width 16. A very thin crop still keeps one texel.
        src.w = std::max(1, static_cast<int>(std::lround(quad.u1 * t.width)) - src.x);
        src.h = std::max(1, static_cast<int>(std::lround(quad.v1 * t.height)) - src.y);
        Blit(t.texture, src, quad, 0);
        return;
    }
    // Whole pixels and the texture's own size: an unscaled blit.
    Vector2 centre = m.MultiplyPoint({quad.x + quad.width * 0.5f, quad.y + quad.height * 0.5f});
    SDL_FRect dst{std::round(centre.x - t.width * 0.5f),
                  std::round(screenH - centre.y - t.height * 0.5f), static_cast<float>(t.width),
                  static_cast<float>(t.height)};
    SDL_RenderCopyF(_renderer, t.texture, nullptr, &dst);
}

void Painter::DrawBitmap(const Sprite& sprite, const Quad& quad, const Color& color, bool flipX,
                         bool flipY) {
    TextureCache::Sized t = Textures().ForBitmap(sprite, Packed(color));
    if (!t.texture) return;
    SDL_Rect src{static_cast<int>(std::lround(quad.u0 * t.width)),
                 static_cast<int>(std::lround(quad.v0 * t.height)), 0, 0};
    src.w = std::max(1, static_cast<int>(std::lround(quad.u1 * t.width)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(quad.v1 * t.height)) - src.y);
    Blit(t.texture, src, quad, (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0));
}

void Painter::Blit(SDL_Texture* t, const SDL_Rect& src, const Quad& quad, int flip) {
    const float screenH = static_cast<float>(_backend.Height());
    const Matrix2D& m = quad.toScreen;
    if (AxisAligned(m)) {
        Vector2 a = m.MultiplyPoint({quad.x, quad.y});
        Vector2 b = m.MultiplyPoint({quad.x + quad.width, quad.y + quad.height});
        // Corners in the wrong order mean the matrix mirrors that axis. SDL gets a positive size
        // and a toggled flip, which cancels one the caller asked for: x from 120 to 80 becomes 80,
        // width 40, mirrored.
        if (a.x > b.x) {
            std::swap(a.x, b.x);
            flip ^= SDL_FLIP_HORIZONTAL;
        }
        if (a.y > b.y) {
            std::swap(a.y, b.y);
            flip ^= SDL_FLIP_VERTICAL;
        }
        SDL_FRect dst{std::round(a.x), std::round(screenH - b.y), std::round(b.x) - std::round(a.x),
                      std::round(b.y) - std::round(a.y)};
        if (flip == 0)
            SDL_RenderCopyF(_renderer, t, &src, &dst);
        else
            SDL_RenderCopyExF(_renderer, t, &src, &dst, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        return;
    }
    Vector2 centre = m.MultiplyPoint({quad.x + quad.width * 0.5f, quad.y + quad.height * 0.5f});
    Vector2 size = ScreenSize(quad);
    if (m.a * m.d - m.b * m.c < 0) flip ^= SDL_FLIP_VERTICAL;
    float degrees = std::atan2(m.b, m.a) * Rad2Deg;
    SDL_FRect dst{centre.x - size.x * 0.5f, screenH - centre.y - size.y * 0.5f, size.x, size.y};
    // SDL turns the upright box about its centre, and its positive angles run clockwise, hence the
    // minus sign: 30 degrees counter-clockwise is passed as -30.
    SDL_RenderCopyExF(_renderer, t, &src, &dst, -degrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void Painter::DrawRadial(const Sprite* sprite, const Quad& quad, const Color& color,
                         float unitPixels, float amount, int origin, bool clockwise) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.0f || color.a <= 0.0f) return;
    if (amount >= 1.0f) return DrawSprite(sprite, quad, color, unitPixels);
    SDL_Texture* t = _backend.Textures().White();
    if (sprite && sprite->IsShape()) {
        Vector2 px = quad.rasterSize.SqrMagnitude() > 0 ? quad.rasterSize : ScreenSize(quad);
        t = Textures()
                .ForShape(*sprite, static_cast<int>(std::lround(px.x)),
                          static_cast<int>(std::lround(px.y)), unitPixels, {})
                .texture;
    } else if (sprite) {
        t = Textures().ForBitmap(*sprite, 0xFFFFFFFFu).texture;
    }
    if (!t) return;
    Tint(t, {1, 1, 1, 1});
    const float startByOrigin[] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float start = startByOrigin[std::clamp(origin, 0, 3)];
    // A quarter fill from the top, clockwise, starts at 90 degrees and sweeps -90, ending at the
    // right.
    float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
    Vector2 half{quad.width * 0.5f, quad.height * 0.5f};
    Vector2 centre{quad.x + half.x, quad.y + half.y};
    // Rays from the centre to the rectangle's edge; 64 steps keep the corners clean enough.
    const int steps = 64;
    std::vector<SDL_Vertex> verts;
    const float screenH = static_cast<float>(_backend.Height());
    SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    auto vertex = [&](Vector2 local) {
        Vector2 s = quad.toScreen.MultiplyPoint(local);
        float u = quad.u0 + (quad.u1 - quad.u0) * ((local.x - quad.x) / quad.width);
        float v = quad.v0 + (quad.v1 - quad.v0) * (1.0f - (local.y - quad.y) / quad.height);
        verts.push_back({{s.x, screenH - s.y}, c, {u, v}});
    };
    // The ray stops at the side it meets first; 1e9 rules out a side it runs parallel to. With
    // halves of 50 and 20 at 45 degrees the distances are 70.7 and 28.3, so the point lies 20
    // right and 20 up.
    auto edge = [&](float a) {
        Vector2 d{std::cos(a), std::sin(a)};
        float k = std::min(std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e9f,
                           std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e9f);
        return centre + d * k;
    };
    // One step's end angle equals the next one's start, so the slices join without gaps. No index
    // list is passed, so each slice repeats the centre, making 192 vertices.
    for (int i = 0; i < steps; ++i) {
        float a0 = (start + sweep * i / steps) * Deg2Rad,
              a1 = (start + sweep * (i + 1) / steps) * Deg2Rad;
        vertex(centre);
        vertex(edge(a0));
        vertex(edge(a1));
    }
    SDL_RenderGeometry(_renderer, t, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    ++_drawCalls;
}

// The tint is set on each draw because SDL keeps it on the texture. With a screen height of 600, a
// yTop of 580 lands 20 pixels from the top.
void Painter::DrawGlyph(SDL_Texture* texture, float x, float yTop, int width, int height,
                        const Color& color) {
    if (!texture) return;
    Tint(texture, color);
    SDL_FRect dst{x, static_cast<float>(_backend.Height()) - yTop, static_cast<float>(width),
                  static_cast<float>(height)};
    SDL_RenderCopyF(_renderer, texture, nullptr, &dst);
    ++_drawCalls;
}

}  // namespace engine::detail
