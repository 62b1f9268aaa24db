// The frame's pixels (opaque ARGB8888, top row first) and the compositing
// that fills them: tight row loops over masks and premultiplied pixels,
// clipped to the screen (or to a part of it being redrawn), with solid runs
// filled or copied and transparent margins skipped. The window shows these
// pixels; headless screenshots save them as they are.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/detail/Texture.h"

namespace engine::detail {

class FrameBuffer {
public:
    // A straight colour that a draw is multiplied by; a mask is painted in it.
    struct Tint {
        uint32_t r = 255, g = 255, b = 255, a = 255;
        bool isWhite() const { return (r & g & b & a) == 255; }
    };
    // Whole pixels, top-left origin, y down.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // A texture laid over a quad through an affine map, sampled at pixel centres.
    struct Mapping {
        Matrix2D screenToLocal;                     // pixel centres (y down) to the quad's space
        float x = 0, y = 0, width = 0, height = 0;  // the quad in its own space, y up
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;       // share of the texture, v from the top
        bool flipX = false, flipY = false;
        // A radial fill keeps only the points within `sweep` radians (negative:
        // clockwise) of the direction `start` around the quad's centre.
        bool sector = false;
        float start = 0, sweep = 0;
    };

    // Every pixel goes back to black.
    void Resize(int width, int height);
    // Counts the resizes, so a redraw can tell the last frame's pixels are gone.
    uint64_t generation() const { return _generation; }
    int width() const { return _width; }
    int height() const { return _height; }
    const uint32_t* Pixels() const { return _pixels.data(); }
    uint32_t At(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }

    // Drawing, clearing included, touches only pixels inside the clip; it is
    // the whole frame unless set.
    void SetClip(Box box);
    Box clip() const { return _clip; }
    Box whole() const { return {0, 0, _width, _height}; }
    static Box Intersect(Box a, Box b);

    void Clear(uint32_t argb);
    void Fill(Box box, Tint colour);
    // `src` of the texture at its own size with its top-left at (x, y).
    void Draw(const Texture& texture, Box src, int x, int y, Tint tint);
    // `src` stretched over `dst` (nearest texel), mirrored as asked.
    void DrawScaled(const Texture& texture, Box src, Box dst, bool flipX, bool flipY, Tint tint);
    // Every pixel of `bounds` whose centre falls inside the mapped quad.
    void DrawMapped(const Texture& texture, const Mapping& mapping, Box bounds, Tint tint);

private:
    uint32_t* Row(int y) { return _pixels.data() + static_cast<size_t>(y) * _width; }
    Box Clip(Box box) const;
    void DrawRowRun(const Texture& texture, int ty, int from, int to, uint32_t* dst, Tint tint);
    void GatherRow(const Texture& texture, int ty, Tint tint);

    int _width = 0;
    int _height = 0;
    std::vector<uint32_t> _pixels;
    Box _clip;
    uint64_t _generation = 0;
    // A scaled draw's texture columns and one gathered row of its texels, kept between draws.
    std::vector<int> _columns;
    std::vector<uint32_t> _texels;
};

}  // namespace engine::detail
