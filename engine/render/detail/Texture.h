// A picture in the form the compositor draws fastest: an 8-bit coverage mask
// painted in one colour (shapes, glyphs), or premultiplied ARGB8888 pixels
// (bitmaps). Each row keeps its visible and fully opaque runs, so drawing
// skips transparent margins and copies solid middles.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine::detail {

struct Texture {
    enum class Format { Coverage, Premultiplied };

    // Columns [begin, end) hold every visible pixel of the row; [solidBegin,
    // solidEnd) is its longest fully opaque run (empty when there is none).
    struct Row {
        int begin = 0;
        int end = 0;
        int solidBegin = 0;
        int solidEnd = 0;
    };

    Format format = Format::Coverage;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // Coverage: one byte a pixel
    std::vector<uint32_t> argb;     // Premultiplied: 0xAARRGGBB
    std::vector<Row> rows;
    // Unique per texture the cache made, so a redraw can tell an unchanged
    // texture from a new one at a reused address.
    uint64_t serial = 0;

    // The alpha channel of straight RGBA pixels as a mask.
    static Texture CoverageOf(const PixelImage& image);
    // Straight RGBA (0xAABBGGRR) pixels premultiplied into ARGB8888.
    static Texture PremultipliedOf(const PixelImage& image);

    uint32_t AlphaAt(int x, int y) const {
        size_t i = static_cast<size_t>(y) * width + x;
        return format == Format::Coverage ? coverage[i] : argb[i] >> 24;
    }

private:
    static Texture Converted(Format format, const PixelImage& image);
    void FindRows();
};

}  // namespace engine::detail
