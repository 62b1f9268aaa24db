// What a screen-space pass draws with: sprites, radial fills and glyphs over
// quads given in screen pixels with y up. The render module hands one to
// each pass it draws; the UI's canvases are drawn through it.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Sprite;

struct Quad {
    // Local rectangle (x, y, width, height) and its matrix to screen pixels, y up.
    float x = 0, y = 0, width = 0, height = 0;
    Matrix2D toScreen;
    // Share of the texture used, in 0..1 with v from the top.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // Screen size a shape is rasterised at, when a crop makes the quad smaller; zero: the quad's
    // own.
    Vector2 rasterSize;
};

class ScreenPainter {
public:
    virtual ~ScreenPainter() = default;

    // Draws `sprite` (or a flat rectangle when null) over the quad, tinted.
    virtual void DrawSprite(const Sprite* sprite, const Quad& quad, const Color& color,
                            float unitPixels) = 0;
    // A radial fill of `amount` (0..1) from `origin` (0 bottom, 1 right, 2 top, 3 left).
    virtual void DrawRadial(const Sprite* sprite, const Quad& quad, const Color& color,
                            float unitPixels, float amount, int origin, bool clockwise) = 0;
    // Glyph `ch` of font face `face` at `pixelSize`, its top-left at `x, yTop`
    // (screen pixels, y up); the advances to lay it out come from FontFaces.
    virtual void DrawGlyph(int face, int pixelSize, char32_t ch, float x, float yTop,
                           const Color& color) = 0;

    // The pixel size a quad covers on screen, for sizing shape rasters.
    static Vector2 ScreenSize(const Quad& q) {
        Vector2 ax = q.toScreen.MultiplyVector({q.width, 0});
        Vector2 ay = q.toScreen.MultiplyVector({0, q.height});
        return {ax.magnitude(), ay.magnitude()};
    }
};

}  // namespace engine
