/*
 * Looks up the installed CJK font collection and answers glyph queries by mapping a text region to
 * a face index and asking the shared FontFaces object.
 */
#include "engine/ui/Fonts.h"

#include <cstdlib>
#include <filesystem>

#include "engine/ui/detail/FontFaces.h"

namespace engine {

std::string Fonts::FontPath() {
    const char* candidates[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc"};
    // The first existing path wins, so order is priority.
    for (const char* c : candidates)
        if (std::filesystem::exists(c)) return c;
    return {};
}

bool Fonts::Available() {
    return detail::FontFaces::Get().Available();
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
        case Text::FontRegion::Auto:
            break;
    }
    // Auto shares the Japanese face here; the text itself is not examined.
    return 0;
}

bool Fonts::HasGlyph(Text::FontRegion region, char32_t ch) {
    return detail::FontFaces::Get().HasGlyph(FaceIndex(region), ch);
}

}  // namespace engine
