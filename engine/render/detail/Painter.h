// Draws textured and flat quads given in screen pixels with y up into the
// frame buffer (rows from the top): plain copies when a quad is axis-aligned
// at its texture's size, stretched copies when it is axis-aligned, mapped
// ones when it is turned, and sector-masked ones for radial fills.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/ScreenPainter.h"
#include "engine/render/Sprite.h"
#include "engine/render/detail/SdlBackend.h"

namespace engine::detail {

class Painter final : public ScreenPainter {
public:
    explicit Painter(SdlBackend& backend) : _backend(backend), _frame(backend.frame()) {}

    void DrawSprite(const Sprite* sprite, const Quad& quad, const Color& color,
                    float unitPixels) override {
        DrawSprite(sprite, quad, color, unitPixels, false, false);
    }
    // The world's sprites may be mirrored.
    void DrawSprite(const Sprite* sprite, const Quad& quad, const Color& color, float unitPixels,
                    bool flipX, bool flipY);
    void DrawRadial(const Sprite* sprite, const Quad& quad, const Color& color, float unitPixels,
                    float amount, int origin, bool clockwise) override;
    void DrawGlyph(int face, int pixelSize, char32_t ch, float x, float yTop,
                   const Color& color) override {
        DrawGlyph(textures().ForGlyph(face, pixelSize, ch), x, yTop, color);
    }
    // A glyph's mask with its top-left at `x, yTop` (screen pixels, y up).
    void DrawGlyph(const Texture* glyph, float x, float yTop, const Color& color);

    int drawCalls() const { return _drawCalls; }
    TextureCache& textures() { return _backend.textures(); }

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
