// Draws the outline shapes of shape sprites into white coverage masks with
// one pixel of anti-aliasing, at exactly the pixel size they are shown at.
#pragma once

#include <cstdint>

#include "engine/render/Sprite.h"

namespace engine {

class ShapeRasterizer {
public:
    static PixelImage Rasterize(const Sprite::ShapeDef& shape, int width, int height,
                                float pixelsPerUnit);

    // The shape as it appears on screen: turned by `degrees` counter-clockwise,
    // mirrored as asked and filled with `rgba` (0xAABBGGRR), in the smallest
    // box that holds it. Baking the colour and the turn in lets the frame use
    // plain blits, the fast path of a software renderer.
    struct Look {
        float degrees = 0;
        bool flipX = false;
        bool flipY = false;
        uint32_t rgba = 0xFFFFFFFFu;
    };
    static PixelImage Rasterize(const Sprite::ShapeDef& shape, int width, int height,
                                float pixelsPerUnit, const Look& look);
    // Signed distance in pixels from `p` (relative to the box centre) to the
    // shape's edge, negative inside.
    static float Distance(const Sprite::ShapeDef& shape, Vector2 p, Vector2 half,
                          float pixelsPerUnit);
};

}  // namespace engine
