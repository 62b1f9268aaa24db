/*
 * Compares each value with the last one written and touches the text only on a difference.
 */
#include "game/ui/UIHudCounter.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Quillon::Dunmere {

void UIHudCounter::ShowCount(int value) {
    // With the counter at its default of 0, a first value of 0 leaves the authored text alone.
    if (value == _counter) return;
    engine::Text* text = CountText();
    if (!text) {
        ReportOnce(CountTextField());
        return;
    }
    text->SetText(std::to_string(value));
    // Stored only after the text was written, so a value that found no text is tried again next
    // call.
    _counter = value;
}

void UIHudCounter::ReportOnce(const char* what) {
    if (_reported) return;
    _reported = true;
    engine::Debug::LogError(
        engine::Format("{} on '{}': no {} to count with", TypeName(), name(), what));
}

void UIHudCounter::Reflect(engine::TypeBuilder<UIHudCounter>& t) {
    t.Field("_counter", &UIHudCounter::_counter);
}

ENGINE_REGISTER_NAMED(UIHudCounter, "UIHudCounter", Component);

}  // namespace Quillon::Dunmere
