// Tileset pictures for the Tiled maps: a chapter's ground tiles and the
// pictures of the piece tiles, drawn from a few colours and a pattern.
#pragma once

#include <cstdint>
#include <string>

namespace contentgen {

struct Rgb {
    std::uint8_t r, g, b;
};

// One chapter's ground. The sixteen tiles keep the ids every chapter's maps
// use: 1 fill, 2 fill lit on top, 3 deep fill, 4 deep fill under a lip,
// 5 lit left, 6 lit right, 7 lit below, 8 plates (decoration); the corners
// where two lit edges meet, 9 top-left, 10 top-right, 11 bottom-left,
// 12 bottom-right; and the inner corners, fill with the lit nook where the
// open air touches only its corner, 13 top-left, 14 top-right, 15 bottom-left,
// 16 bottom-right.
struct GroundStyle {
    // Hatch: crossed strokes, worked metal. Strata: layered sandstone with grit.
    // Facets: a lattice of cut-stone diamonds. Speckle: a scatter of dark grains.
    enum class Pattern { Hatch, Strata, Facets, Speckle };
    Rgb fill, fillMark;  // the ground and its pattern
    Rgb deep, deepMark;  // the ground inside walls
    Rgb edge;            // the lit edge facing open space
    Pattern pattern = Pattern::Hatch;
};

bool WriteGroundTiles(const std::string& path, const GroundStyle& style);

// Draws only the corner tiles (9 to 16) into a ground picture drawn by hand,
// keeping its first eight tiles and growing it to hold the corners.
bool AddGroundCorners(const std::string& path, const GroundStyle& style);

// Draws the moving-piece tiles (pulsing block, moving spikes, turning spikes,
// pulsing spikes) into the Pieces tileset picture, keeping the tiles already there and
// growing the picture by a row when they do not fit.
bool WriteMotionPieceTiles(const std::string& path);

}  // namespace contentgen
