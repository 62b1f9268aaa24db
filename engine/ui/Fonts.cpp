/*
 * Turns a text and its region into measured lines. A region maps to a face index, and the glyph
 * checks, advances and line metrics come from the shared FontFaces under that index. Layout hands
 * those advances to TextLayout::Break, then works out the block's height and width from the lines
 * it gets back.
 */
#include "engine/ui/Fonts.h"

#include <algorithm>

#include "engine/render/FontFaces.h"
#include "engine/ui/Utf8.h"

namespace engine {

std::string Fonts::FontPath() {
    return FontFaces::FontPath();
}

bool Fonts::Available() {
    return FontFaces::Get().Available();
}

int Fonts::FaceIndex(Text::FontRegion region) {
    switch (region) {
        case Text::FontRegion::Korean:
            return 1;
        case Text::FontRegion::SimplifiedChinese:
            return 2;
        case Text::FontRegion::TraditionalChinese:
            return 3;
        case Text::FontRegion::Japanese:
        // Auto shares face 0 with Japanese, so a text with no region set still has a face.
        case Text::FontRegion::Auto:
            break;
    }
    return 0;
}

void Fonts::Prepare(Text::FontRegion region) {
    FontFaces::Get().RequestFace(FaceIndex(region));
}

bool Fonts::HasGlyph(Text::FontRegion region, char32_t ch) {
    return FontFaces::Get().HasGlyph(FaceIndex(region), ch);
}

Fonts::TextBlock Fonts::Layout(const std::string& text, Text::FontRegion region, int pixelSize,
                               float maxWidth, bool wrap, float lineSpacing) {
    TextBlock block;
    FontFaces& faces = FontFaces::Get();
    if (!faces.Available()) return block;
    const int face = FaceIndex(region);
    auto advance = [&](char32_t ch) { return faces.Advance(face, pixelSize, ch); };
    block.lines = TextLayout::Break(DecodeUtf8(text), maxWidth, wrap, advance);
    FontFaces::LineMetrics m = faces.Line(face, pixelSize);
    block.lineHeight = m.lineSkip * lineSpacing;
    block.height = block.lineHeight * (block.lines.size() - 1) + (m.ascent + m.descent);
    for (const TextLayout::Line& line : block.lines)
        block.width = std::max(block.width, static_cast<float>(line.width));
    return block;
}

}  // namespace engine
