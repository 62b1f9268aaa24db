// The game's one font file and its regional faces: how a text is laid out in
// them, and whether every character of the content can be drawn.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Fonts {
public:
    // The Noto Sans CJK collection; empty when it is not installed.
    static std::string FontPath();
    static bool Available();
    // The face index inside the collection: 0 Japanese, 1 Korean, 2 Simplified, 3 Traditional
    // Chinese.
    static int FaceIndex(Text::FontRegion region);
    // Gets the face of `region` ready ahead of its texts: where faces arrive one at a
    // time (the browser build), it is asked for now instead of at its first text.
    static void Prepare(Text::FontRegion region);
    static bool HasGlyph(Text::FontRegion region, char32_t ch);

    // A text broken into lines as the canvas draws it, in pixels of one face and size.
    struct TextBlock {
        std::vector<TextLayout::Line> lines;
        float lineHeight = 0;  // one baseline to the next
        float height = 0;      // the first line's top to the last line's bottom
        float width = 0;       // the widest line
    };
    // Broken to `maxWidth` unless `wrap` is off; empty when no font is installed.
    static TextBlock Layout(const std::string& text, Text::FontRegion region, int pixelSize,
                            float maxWidth, bool wrap, float lineSpacing = 1.0f);
};

}  // namespace engine
