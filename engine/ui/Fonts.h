// The game's one font file and its regional faces, for checks that every
// character of the content can be drawn.
#pragma once

#include <string>

#include "engine/ui/Text.h"

namespace engine {

class Fonts {
public:
    // The Noto Sans CJK collection; empty when it is not installed.
    static std::string FontPath();
    static bool Available();
    // The face index inside the collection: 0 Japanese, 1 Korean, 2 Simplified, 3 Traditional
    // Chinese.
    static int FaceIndex(Text::FontRegion region);
    static bool HasGlyph(Text::FontRegion region, char32_t ch);
};

}  // namespace engine
