/*
 * Keeps a text in step with a number that derived counters poll. Both ShowCount overloads compare
 * with the last values written and pass changes to Write, which gets its text from the derived
 * class.
 */
#include "game/ui/hud/UIHudCounter.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Quillon::Dunmere {

void UIHudCounter::ShowCount(int value) {
    if (value == _counter) return;
    Write(std::to_string(value), value, _total);
}

void UIHudCounter::ShowCount(int value, int total) {
    if (value == _counter && total == _total) return;
    // For example, 3 of 10 is written as "3/10", while 3 with a total of 0 is written as "3".
    Write(total != 0 ? engine::Format("{}/{}", value, total) : std::to_string(value), value, total);
}

void UIHudCounter::Write(const std::string& shown, int value, int total) {
    engine::Text* text = CountText();
    if (!text) {
        ReportOnce(CountTextField());
        return;
    }
    text->SetText(shown);
    // Stored only after the text is set, so with a missing text the same value is tried again on
    // the next call.
    _counter = value;
    _total = total;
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
