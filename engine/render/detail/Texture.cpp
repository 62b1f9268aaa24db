/*
 * Converts a PixelImage into either a mask of its alpha or premultiplied ARGB pixels, then records
 * for each row where it is visible and where it is opaque.
 */
#include "engine/render/detail/Texture.h"

#include <algorithm>

namespace engine::detail {

namespace {

// Red moves from the low byte to the one above green. Adding 127 rounds the division: red 255 at
// alpha 128 becomes 128, and alpha 255 leaves a channel unchanged.
uint32_t Premultiply(uint32_t rgba) {
    uint32_t a = rgba >> 24;
    auto channel = [a](uint32_t v) { return (v * a + 127) / 255; };
    return a << 24 | channel(rgba & 0xFFu) << 16 | channel((rgba >> 8) & 0xFFu) << 8 |
           channel((rgba >> 16) & 0xFFu);
}

}  // namespace

Texture Texture::CoverageOf(const PixelImage& image) {
    return Converted(Format::Coverage, image);
}

Texture Texture::PremultipliedOf(const PixelImage& image) {
    return Converted(Format::Premultiplied, image);
}

Texture Texture::Converted(Format format, const PixelImage& image) {
    Texture t;
    t.format = format;
    t.width = image.width;
    t.height = image.height;
    if (format == Format::Coverage) {
        t.coverage.resize(image.pixels.size());
        for (size_t i = 0; i < image.pixels.size(); ++i)
            t.coverage[i] = static_cast<uint8_t>(image.pixels[i] >> 24);
    } else {
        t.argb.resize(image.pixels.size());
        for (size_t i = 0; i < image.pixels.size(); ++i) t.argb[i] = Premultiply(image.pixels[i]);
    }
    t.FindRows();
    return t;
}

// Ranges are half-open, and of equally long opaque runs the first is kept. Alphas 0, 128, 255,
// 255, 0 give begin 1, end 4 and a solid run from 2 to 4.
void Texture::FindRows() {
    rows.assign(static_cast<size_t>(height), Row{});
    for (int y = 0; y < height; ++y) {
        Row& row = rows[static_cast<size_t>(y)];
        row.begin = width;
        int runStart = 0;
        for (int x = 0; x < width; ++x) {
            uint32_t a = AlphaAt(x, y);
            if (a != 0) {
                row.begin = std::min(row.begin, x);
                row.end = x + 1;
            }
            if (a != 255) {
                runStart = x + 1;
            } else if (x + 1 - runStart > row.solidEnd - row.solidBegin) {
                row.solidBegin = runStart;
                row.solidEnd = x + 1;
            }
        }
        if (row.end == 0) row.begin = 0;
        // A row without opaque pixels gets an empty run placed at its begin.
        if (row.solidEnd == row.solidBegin) row.solidBegin = row.solidEnd = row.begin;
    }
}

}  // namespace engine::detail
