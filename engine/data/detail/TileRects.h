// The solid cells of a tile layer as few rectangles: each grows right as far
// as the row is solid, then down while the rows below are solid the same
// width. Static colliders side by side are outlined together by physics, so
// fewer rectangles is about cost, not about seams.
#pragma once

#include <vector>

#include "engine/data/TiledMap.h"

namespace engine::detail {

struct TileRect {
    int column = 0, row = 0;  // the top-left cell; rows count down from the top
    int columns = 0, rows = 0;
};

std::vector<TileRect> MergeSolidCells(const TiledTileLayer& layer);

// Units as written into generated content: to the micro-unit, so that pixels
// drawn for round numbers of units read back as those numbers.
double Rounded(double value);

}  // namespace engine::detail
