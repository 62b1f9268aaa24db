// Ground tilesets for the level maps: eight 32 x 32 tiles in a 4 x 2 sheet,
// laid out as levels/tilesets/Ground.tsj numbers them, so a map drawn with one
// chapter's ground opens with another's unchanged:
//   1 fill, 2 fill lit from above, 3 ceiling, 4 ceiling over its lower rim,
//   5 fill lit from the left, 6 fill lit from the right, 7 fill lit from below,
//   8 bricks.
#pragma once

#include <cstdint>
#include <string>

namespace contentgen {

struct Rgb {
    uint8_t r, g, b;
};

struct GroundLook {
    Rgb fill, fillGrain;        // the body of the ground and its grain
    Rgb ceiling, ceilingGrain;  // the ceiling band and its grain
    Rgb rim;                    // the lit face the character runs on
    Rgb rimShade;               // a line under the lit face, so it reads as a ledge
    int strata;                 // rows per layer of the fill's bands; 0 for plain grain
    uint32_t seed;
};

bool WriteGroundTileset(const std::string& path, const GroundLook& look);

}  // namespace contentgen
