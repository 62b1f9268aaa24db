#include "app/cards/LevelCardArt.h"

#include <algorithm>
#include <cmath>

namespace Quillon::Dunmere::App {

namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba Unpack(uint32_t p) {
    return {static_cast<float>(p & 0xFF) / 255.0f, static_cast<float>((p >> 8) & 0xFF) / 255.0f,
            static_cast<float>((p >> 16) & 0xFF) / 255.0f,
            static_cast<float>((p >> 24) & 0xFF) / 255.0f};
}

uint32_t Pack(Rgba c) {
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

// Signed distance from (x, y) to a rounded box centred at (cx, cy): negative inside.
float RoundedBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
    const float qx = std::fabs(x - cx) - halfW + radius;
    const float qy = std::fabs(y - cy) - halfH + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Share of the pixel a shape covers, from its distance: a one-pixel soft edge.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

void Blend(Rgba& under, Rgba over, float amount) {
    const float a = over.a * amount;
    under.r += (over.r - under.r) * a;
    under.g += (over.g - under.g) * a;
    under.b += (over.b - under.b) * a;
}

// The padlock, centred at (cx, cy) with body width s: body, shackle and keyhole.
float LockDistance(float x, float y, float cx, float cy, float s) {
    const float bodyY = cy + 0.18f * s;
    const float body = RoundedBox(x, y, cx, bodyY, 0.5f * s, 0.4f * s, 0.12f * s);
    // The shackle: an arch over the body, a ring's upper half with legs into the body.
    const float archY = bodyY - 0.4f * s;
    const float radius = 0.3f * s, half = 0.065f * s;
    float shackle;
    if (y <= archY)
        shackle = std::fabs(std::hypot(x - cx, y - archY) - radius) - half;
    else
        shackle = std::min(RoundedBox(x, y, cx - radius, archY + 0.1f * s, half, 0.1f * s, 0),
                           RoundedBox(x, y, cx + radius, archY + 0.1f * s, half, 0.1f * s, 0));
    return std::min(body, shackle);
}

float KeyholeDistance(float x, float y, float cx, float cy, float s) {
    const float bodyY = cy + 0.18f * s;
    const float hole = std::hypot(x - cx, y - (bodyY - 0.06f * s)) - 0.09f * s;
    const float slot = RoundedBox(x, y, cx, bodyY + 0.08f * s, 0.04f * s, 0.12f * s, 0.03f * s);
    return std::min(hole, slot);
}

engine::PixelImage Shape(const engine::PixelImage& view, bool locked) {
    engine::PixelImage out = view;
    const float w = static_cast<float>(view.width), h = static_cast<float>(view.height);
    const float corner = LevelCardArt::CornerRadius * w;
    const float s = 0.3f * w;
    const Rgba ink{0.957f, 0.945f, 0.91f, 0.96f};  // the menus' off-white
    const Rgba shade{0.04f, 0.05f, 0.1f, 0.45f};
    const Rgba hole{0.11f, 0.13f, 0.22f, 1};
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            uint32_t& pixel = out.pixels[static_cast<size_t>(y) * view.width + x];
            Rgba c = Unpack(pixel);
            if (locked) {
                // Grey, dark and a little cold: the level is there, but not yet.
                const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
                c = {(grey * 0.75f + c.r * 0.25f) * 0.42f, (grey * 0.75f + c.g * 0.25f) * 0.44f,
                     (grey * 0.75f + c.b * 0.25f) * 0.52f, c.a};
                // A soft pool of shadow, so the mark reads on light stages too.
                const float fromCentre = std::hypot(px - w / 2, py - h / 2);
                Blend(c, shade, std::clamp((0.9f * s - fromCentre) / (0.5f * s), 0.0f, 1.0f));
                Blend(c, ink, Coverage(LockDistance(px, py, w / 2, h / 2, s)));
                Blend(c, hole, Coverage(KeyholeDistance(px, py, w / 2, h / 2, s)));
            }
            c.a *= Coverage(RoundedBox(px, py, w / 2, h / 2, w / 2, h / 2, corner));
            pixel = Pack(c);
        }
    return out;
}

}  // namespace

engine::PixelImage LevelCardArt::Card(const engine::PixelImage& view) {
    return Shape(view, false);
}

engine::PixelImage LevelCardArt::LockedCard(const engine::PixelImage& view) {
    return Shape(view, true);
}

}  // namespace Quillon::Dunmere::App
