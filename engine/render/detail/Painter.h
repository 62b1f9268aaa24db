// Draws textured and flat quads given in screen pixels with y up into the
// frame buffer (rows from the top): plain copies when a quad is axis-aligned
// at its texture's size, stretched copies when it is axis-aligned, mapped
// ones when it is turned, and sector-masked ones for radial fills.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/detail/SdlBackend.h"

namespace engine::detail {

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

class Painter {
public:
    explicit Painter(SdlBackend& backend) : _backend(backend), _frame(backend.Frame()) {}

    // Draws `sprite` (or a flat rectangle when null) over the quad, tinted.
    void DrawSprite(const Sprite* sprite, const Quad& quad, const Color& color, float unitPixels,
                    bool flipX = false, bool flipY = false);
    // A radial fill of `amount` (0..1) from `origin` (0 bottom, 1 right, 2 top, 3 left).
    void DrawRadial(const Sprite* sprite, const Quad& quad, const Color& color, float unitPixels,
                    float amount, int origin, bool clockwise);
    // A glyph's mask with its top-left at `x, yTop` (screen pixels, y up).
    void DrawGlyph(const Texture* glyph, float x, float yTop, const Color& color);

    int DrawCalls() const { return _drawCalls; }
    TextureCache& Textures() { return _backend.Textures(); }
    // The pixel size a quad covers on screen, for sizing shape rasters.
    static Vector2 ScreenSize(const Quad& quad);

private:
    void FillRect(const Quad& quad, const Color& color);
    void DrawShape(const Sprite& sprite, const Quad& quad, const Color& color, float unitPixels,
                   bool flipX, bool flipY);
    // Copies `src` of a texture onto the quad's screen box, turned when the quad is.
    void Blit(const Texture& t, FrameBuffer::Box src, const Quad& quad, bool flipX, bool flipY,
              const Color& color);
    // The screen pixels (rows from the top) a quad's corners fall in, and the
    // map from those pixels back into the quad.
    FrameBuffer::Box Bounds(const Quad& quad) const;
    FrameBuffer::Mapping MappingOf(const Quad& quad) const;

    SdlBackend& _backend;
    FrameBuffer& _frame;
    int _drawCalls = 0;
};

}  // namespace engine::detail
