#include "engine/ui/Fonts.h"

#include "engine/render/FontFaces.h"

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
        case Text::FontRegion::Auto:
            break;
    }
    return 0;
}

bool Fonts::HasGlyph(Text::FontRegion region, char32_t ch) {
    return FontFaces::Get().HasGlyph(FaceIndex(region), ch);
}

}  // namespace engine
