#include "engine/render/detail/Painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::detail {

namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

bool AxisAligned(const Matrix2D& m) {
    return std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f;
}

}  // namespace

Vector2 Painter::ScreenSize(const Quad& q) {
    Vector2 ax = q.toScreen.MultiplyVector({q.width, 0});
    Vector2 ay = q.toScreen.MultiplyVector({0, q.height});
    return {ax.Magnitude(), ay.Magnitude()};
}

void Painter::Tint(SDL_Texture* t, const Color& c) {
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
}

SDL_Texture* Painter::TextureFor(const Sprite* sprite, const Quad& quad, float unitPixels) {
    if (!sprite) return _backend.Textures().White();
    Vector2 px = quad.rasterSize.SqrMagnitude() > 0 ? quad.rasterSize : ScreenSize(quad);
    return _backend.Textures().ForSprite(*sprite, static_cast<int>(std::lround(px.x)),
                                         static_cast<int>(std::lround(px.y)), unitPixels);
}

void Painter::DrawSprite(const Sprite* sprite, const Quad& quad, const Color& color,
                         float unitPixels, bool flipX, bool flipY) {
    if (color.a <= 0.0f || quad.width == 0 || quad.height == 0) return;
    SDL_Texture* t = TextureFor(sprite, quad, unitPixels);
    if (!t) return;
    Tint(t, color);
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    SDL_Rect src{static_cast<int>(std::lround(quad.u0 * tw)),
                 static_cast<int>(std::lround(quad.v0 * th)), 0, 0};
    src.w = std::max(1, static_cast<int>(std::lround(quad.u1 * tw)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(quad.v1 * th)) - src.y);
    const float screenH = static_cast<float>(_backend.Height());
    const Matrix2D& m = quad.toScreen;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (AxisAligned(m)) {
        Vector2 a = m.MultiplyPoint({quad.x, quad.y});
        Vector2 b = m.MultiplyPoint({quad.x + quad.width, quad.y + quad.height});
        if (a.x > b.x) {
            std::swap(a.x, b.x);
            flip ^= SDL_FLIP_HORIZONTAL;
        }
        if (a.y > b.y) {
            std::swap(a.y, b.y);
            flip ^= SDL_FLIP_VERTICAL;
        }
        SDL_FRect dst{a.x, screenH - b.y, b.x - a.x, b.y - a.y};
        if (flip == 0)
            SDL_RenderCopyF(_renderer, t, &src, &dst);
        else
            SDL_RenderCopyExF(_renderer, t, &src, &dst, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
    } else {
        Vector2 centre = m.MultiplyPoint({quad.x + quad.width * 0.5f, quad.y + quad.height * 0.5f});
        Vector2 size = ScreenSize(quad);
        if (m.a * m.d - m.b * m.c < 0) flip ^= SDL_FLIP_VERTICAL;
        float degrees = std::atan2(m.b, m.a) * Rad2Deg;
        SDL_FRect dst{centre.x - size.x * 0.5f, screenH - centre.y - size.y * 0.5f, size.x, size.y};
        SDL_RenderCopyExF(_renderer, t, &src, &dst, -degrees, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++_drawCalls;
}

void Painter::DrawRadial(const Sprite* sprite, const Quad& quad, const Color& color,
                         float unitPixels, float amount, int origin, bool clockwise) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.0f || color.a <= 0.0f) return;
    if (amount >= 1.0f) return DrawSprite(sprite, quad, color, unitPixels);
    SDL_Texture* t = TextureFor(sprite, quad, unitPixels);
    if (!t) return;
    Tint(t, {1, 1, 1, 1});
    const float startByOrigin[] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float start = startByOrigin[std::clamp(origin, 0, 3)];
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
    auto edge = [&](float a) {
        Vector2 d{std::cos(a), std::sin(a)};
        float k = std::min(std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e9f,
                           std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e9f);
        return centre + d * k;
    };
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
