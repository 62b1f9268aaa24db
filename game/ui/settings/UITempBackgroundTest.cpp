/*
 * Steps through a fixed number of backgrounds with one running index. Both buttons go through
 * Step, which spawns the cover, hides the whole list, moves the index and lets Show activate one
 * entry. The index itself is not wrapped; ShownEntry turns it into a list entry each time.
 */
#include "game/ui/settings/UITempBackgroundTest.h"

#include <cstdlib>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Quillon::Dunmere {

// The remainder keeps its sign in C++, and abs then drops it, so the result lies between 0 and 9:
// 12 gives 2, -3 gives 3 and -10 gives 0.
int UITempBackgroundTest::ShownEntry(int index) {
    return std::abs(index % BackgroundCount);
}

void UITempBackgroundTest::Start() {
    if (static_cast<int>(_backgroundList.size()) < BackgroundCount)
        engine::Debug::LogError(
            engine::Format("UITempBackgroundTest on '{}' has {} backgrounds; it steps through {}",
                           name(), _backgroundList.size(), BackgroundCount));
    Show(ShownEntry(_backgroundIndex));
}

void UITempBackgroundTest::NextButton() {
    Step(1);
}

void UITempBackgroundTest::PreviousButton() {
    Step(-1);
}

void UITempBackgroundTest::Step(int by) {
    // The cover is spawned before the backgrounds change. If the template or its parent is
    // missing, the step still goes on without a cover.
    if (_blackscreen && _blackscreenRoot)
        engine::Instantiate(*_blackscreen, &_blackscreenRoot->transform());
    else
        engine::Debug::LogError(
            engine::Format("UITempBackgroundTest on '{}' has no {} for the black cover", name(),
                           _blackscreen ? "_blackscreenRoot" : "_blackscreen"));
    // Hiding the whole list also turns off backgrounds the scene had left active, which Start does
    // not do.
    for (const auto& background : _backgroundList)
        if (background) background->SetActive(false);
    _backgroundIndex += by;
    Show(ShownEntry(_backgroundIndex));
}

// The number counts from 1 to 10, so entry 0 is the tenth.
void UITempBackgroundTest::Show(int entry) {
    // The number is set before the length check, so it follows the index even where the list has
    // no entry.
    if (engine::Text* text = _indexText.Get())
        text->SetText(std::to_string(entry == 0 ? BackgroundCount : entry));
    // A short list was reported on first activation; the missing entries show nothing.
    if (entry >= static_cast<int>(_backgroundList.size())) return;
    if (engine::GameObject* background = _backgroundList[entry].Get()) background->SetActive(true);
}

void UITempBackgroundTest::Reflect(engine::TypeBuilder<UITempBackgroundTest>& t) {
    t.Field("_indexText", &UITempBackgroundTest::_indexText);
    t.Field("_blackscreen", &UITempBackgroundTest::_blackscreen);
    t.Field("_blackscreenRoot", &UITempBackgroundTest::_blackscreenRoot);
    t.Field("_backgroundList", &UITempBackgroundTest::_backgroundList);
    t.Field("_backgroundIndex", &UITempBackgroundTest::_backgroundIndex);
    t.Operation("NextButton", &UITempBackgroundTest::NextButton);
    t.Operation("PreviousButton", &UITempBackgroundTest::PreviousButton);
}

ENGINE_REGISTER_COMPONENT(UITempBackgroundTest);

}  // namespace Quillon::Dunmere
