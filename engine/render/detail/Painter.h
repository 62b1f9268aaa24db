// Turns textured and flat quads given in screen pixels with y up into
// compositor operations on the frame (rows from the top): plain copies when a
// quad is axis-aligned at its texture's size, stretched copies when it is
// axis-aligned, mapped ones when it is turned, and sector-masked ones for
// radial fills. A frame of another size than the screen gets everything
// scaled first, so shapes and glyphs are rasterised at the frame's size.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/ScreenPainter.h"
#include "engine/render/Sprite.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/TextureCache.h"

namespace engine::detail {

class Painter final : public ScreenPainter {
public:
    // Records into `list` for a frame of `width` x `height` pixels, `scale`
    // frame pixels per screen pixel.
    Painter(TextureCache& textures, DrawList& list, int width, int height, Vector2 scale = {1, 1});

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
                   const Color& color) override;

    int drawCalls() const { return _drawCalls; }
    TextureCache& textures() { return _textures; }

private:
    // The same in frame pixels.
    void DrawSpriteInFrame(const Sprite* sprite, const Quad& quad, const Color& color,
                           float unitPixels, bool flipX, bool flipY);
    void DrawRadialInFrame(const Sprite* sprite, const Quad& quad, const Color& color,
                           float unitPixels, float amount, int origin, bool clockwise);
    // Screen pixels to frame pixels.
    Quad InFrame(const Quad& quad) const;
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

    TextureCache& _textures;
    DrawList& _list;
    [[maybe_unused]] int _width;  // nothing reads it yet
    int _height;
    Vector2 _scale;
    bool _scaled;
    int _drawCalls = 0;
};

}  // namespace engine::detail
