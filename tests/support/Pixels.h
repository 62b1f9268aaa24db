// Rendered pixels read back as 0-255 channels, for tests that check what ends up on screen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/Sprite.h"

namespace testing_support {

struct Rgb {
    int r, g, b;
};

// The pixel at column x of row y, rows counted down from the top as the image stores them.
inline Rgb PixelAt(const engine::PixelImage& image, int x, int y) {
    uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
    return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>((p >> 16) & 0xFF)};
}

}  // namespace testing_support
