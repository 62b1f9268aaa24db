/*
 * Covers the solid cells of a row-major grid with rectangles and rounds unit values. The merge
 * scans from the top-left and marks covered cells as taken, so each solid cell lands in exactly
 * one rectangle.
 */
#include "engine/data/detail/TileRects.h"

#include <cmath>

namespace engine::detail {

std::vector<TileRect> MergeSolidCells(const TiledTileLayer& layer) {
    const int w = layer.width, h = layer.height;
    std::vector<bool> taken(layer.cells.size(), false);
    auto free = [&](int c, int r) {
        size_t i = static_cast<size_t>(r) * w + c;
        return (layer.cells[i] & TiledMap::GidMask) != 0 && !taken[i];
    };
    std::vector<TileRect> rects;
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            if (!free(c, r)) continue;
            int cols = 1;
            while (c + cols < w && free(c + cols, r)) ++cols;
            int rows = 1;
            // A row joins only when every cell under the full width is free: "XX." over "XXX"
            // gives a 2 x 2 rectangle, then a 1 x 1 at column 2.
            while (r + rows < h) {
                bool whole = true;
                for (int k = 0; k < cols && whole; ++k) whole = free(c + k, r + rows);
                if (!whole) break;
                ++rows;
            }
            for (int y = r; y < r + rows; ++y)
                for (int x = c; x < c + cols; ++x) taken[static_cast<size_t>(y) * w + x] = true;
            rects.push_back({c, r, cols, rows});
        }
    }
    return rects;
}

double Rounded(double value) {
    double r = std::round(value * 1e6) / 1e6;
    return r == 0 ? 0.0 : r;  // no "-0" in the files
}

}  // namespace engine::detail
