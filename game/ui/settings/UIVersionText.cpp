/*
 * Fills the text once, in Start, with the prefix followed by the build's version string; a missing
 * text reference is logged with the object's name and nothing is shown.
 */
#include "game/ui/settings/UIVersionText.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Quillon::Dunmere {

const char* UIVersionText::GameVersion() {
    return DUNMERE_VERSION;
}

void UIVersionText::Start() {
    if (engine::Text* text = _text.Get()) {
        // A prefix of "v" and a version of "0.1.0" give "v0.1.0".
        text->SetText(_prefix + GameVersion());
        return;
    }
    engine::Debug::LogError(
        engine::Format("UIVersionText on '{}' has no _text to show the version in", name()));
}

void UIVersionText::Reflect(engine::TypeBuilder<UIVersionText>& t) {
    t.Field("_text", &UIVersionText::_text);
    t.Field("_prefix", &UIVersionText::_prefix);
}

ENGINE_REGISTER_COMPONENT(UIVersionText);

}  // namespace Quillon::Dunmere
