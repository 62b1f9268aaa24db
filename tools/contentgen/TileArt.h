// Tileset pictures for the Tiled maps: a chapter's ground tiles and the
// pictures of the piece tiles, drawn from a few colours and a pattern.
#pragma once

#include <cstdint>
#include <string>

namespace contentgen {

struct Rgb {
    std::uint8_t r, g, b;
};

// One chapter's ground. The eight tiles keep the ids every chapter's maps
// use: 1 fill, 2 fill lit on top, 3 deep fill, 4 deep fill under a lip,
// 5 lit left, 6 lit right, 7 lit below, 8 plates (decoration).
struct GroundStyle {
    // Hatch: crossed strokes, worked metal. Strata: layered sandstone with grit.
    // Facets: a lattice of cut-stone diamonds.
    enum class Pattern { Hatch, Strata, Facets };
    Rgb fill, fillMark;  // the ground and its pattern
    Rgb deep, deepMark;  // the ground inside walls
    Rgb edge;            // the lit edge facing open space
    Pattern pattern = Pattern::Hatch;
};

bool WriteGroundTiles(const std::string& path, const GroundStyle& style);

// Draws the moving-piece tiles (pulsing block, moving spikes, turning spikes,
// pulsing spikes) into the Pieces tileset picture, keeping the tiles already there and
// growing the picture by a row when they do not fit.
bool WriteMotionPieceTiles(const std::string& path);

}  // namespace contentgen
