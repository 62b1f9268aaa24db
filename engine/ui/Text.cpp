/*
 * Chooses the font region for a text and registers the component's fields, operations and enum
 * names. ResolvedRegion takes an explicit region as it is; for Auto it scans the decoded text for
 * Hangul and kana and, finding neither, reads a default held in a module of the current runtime.
 * That default is shared by the texts of a run and is never Auto, so ResolvedRegion always gives a
 * real face.
 */
#include "engine/ui/Text.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
// The face for text of no region, following the run's language.
struct DefaultRegionSlot : RuntimeModule {
    Text::FontRegion region = Text::FontRegion::Japanese;
};

Text::FontRegion& DefaultRegionOfRun() {
    return Runtime::CurrentModule<DefaultRegionSlot>().region;
}

bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) ||
           (c >= 0x3130 && c <= 0x318F);
}
bool IsKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF);
}

}  // namespace

Text::FontRegion Text::DefaultRegion() {
    return DefaultRegionOfRun();
}

void Text::SetDefaultRegion(FontRegion region) {
    // Storing Auto would leave ResolvedRegion with no face to fall back to, so it becomes
    // Japanese.
    DefaultRegionOfRun() = region == FontRegion::Auto ? FontRegion::Japanese : region;
}

Text::FontRegion Text::ResolvedRegion() const {
    if (_fontRegion != FontRegion::Auto) return _fontRegion;
    // Both flags are gathered over the whole text before choosing, since one Hangul character
    // outweighs any kana before it. The text is decoded again on each call.
    bool hangul = false, kana = false;
    for (char32_t c : DecodeUtf8(_text)) {
        hangul = hangul || IsHangul(c);
        kana = kana || IsKana(c);
    }
    if (hangul) return FontRegion::Korean;
    if (kana) return FontRegion::Japanese;
    return DefaultRegionOfRun();
}

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Base<Graphic>();
    t.Field("text", &Text::_text);
    t.Field("fontSize", &Text::_fontSize);
    t.Field("alignment", &Text::_alignment);
    t.Field("fontRegion", &Text::_fontRegion);
    t.Field("lineSpacing", &Text::_lineSpacing);
    t.Field("wrap", &Text::_wrap);
    t.Operation("SetText", &Text::SetText);
    t.Operation("SetFontSize", &Text::SetFontSize);
}

// The numbers repeat the enumerators' order in the class, so inserting one there means renumbering
// here.
ENGINE_REGISTER_ENUM(Text::Alignment, {{"UpperLeft", 0},
                                       {"UpperCenter", 1},
                                       {"UpperRight", 2},
                                       {"MiddleLeft", 3},
                                       {"MiddleCenter", 4},
                                       {"MiddleRight", 5},
                                       {"LowerLeft", 6},
                                       {"LowerCenter", 7},
                                       {"LowerRight", 8}});
ENGINE_REGISTER_ENUM(Text::FontRegion, {{"Auto", 0},
                                        {"Japanese", 1},
                                        {"Korean", 2},
                                        {"SimplifiedChinese", 3},
                                        {"TraditionalChinese", 4}});
ENGINE_REGISTER_COMPONENT(Text);

}  // namespace engine
