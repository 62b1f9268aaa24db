// Draws the outline shapes of shape sprites into white coverage masks with
// one pixel of anti-aliasing, at exactly the pixel size they are shown at.
#pragma once

#include "engine/render/Sprite.h"

namespace engine {

class ShapeRasterizer {
public:
    static PixelImage Rasterize(const Sprite::ShapeDef& shape, int width, int height,
                                float pixelsPerUnit);
    // Signed distance in pixels from `p` (relative to the box centre) to the
    // shape's edge, negative inside.
    static float Distance(const Sprite::ShapeDef& shape, Vector2 p, Vector2 half,
                          float pixelsPerUnit);
};

}  // namespace engine
