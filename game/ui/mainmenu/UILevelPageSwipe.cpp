#include "game/ui/mainmenu/UILevelPageSwipe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Device.h"
#include "game/ui/common/UIButtonSound.h"

namespace Quillon::Dunmere {

UILevelPageSwipe::Swipe UILevelPageSwipe::Classify(engine::Vector2 from, engine::Vector2 to,
                                                   float seconds, float width) const {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    if (width <= 0 || std::fabs(dx) < _minDistance * width) return Swipe::None;
    // Mostly up or down is no sideways swipe.
    if (std::fabs(dy) >= std::fabs(dx)) return Swipe::None;
    if (std::fabs(dx) / width < _minSpeed * std::max(seconds, 1e-3f)) return Swipe::None;
    // The finger pulls the pages: moved left, the next page comes in from the right.
    return dx < 0 ? Swipe::ToNext : Swipe::ToPrevious;
}

bool UILevelPageSwipe::OnEndDrag(const engine::PointerEventData& e) {
    UIBaseMenuController* page = _menuController.Get();
    if (!page) {
        engine::Debug::LogError(
            engine::Format("UILevelPageSwipe on '{}' has no _menuController to turn", name()));
        return false;
    }
    // A preview or the settings over the page, or a page on its way: their presses are theirs.
    if (!page->RestsWithNothingOver()) return false;
    const Swipe swipe =
        Classify(e.pressPosition, e.position, engine::Time::unscaledTime() - e.pressTime,
                 static_cast<float>(engine::Screen::width()));
    if (swipe == Swipe::None) return false;
    const bool toNext = swipe == Swipe::ToNext;
    if (toNext ? !page->HasNextPage() : !page->HasPreviousPage()) return true;
    UIButtonSound::Play(*this);
    if (toNext)
        page->PressRightButton();
    else
        page->PressLeftButton();
    return true;
}

void UILevelPageSwipe::Reflect(engine::TypeBuilder<UILevelPageSwipe>& t) {
    t.Field("_menuController", &UILevelPageSwipe::_menuController);
    t.Field("_minDistance", &UILevelPageSwipe::_minDistance, {0.01, 1});
    t.Field("_minSpeed", &UILevelPageSwipe::_minSpeed, {0, 100});
}

ENGINE_REGISTER_COMPONENT(UILevelPageSwipe);

}  // namespace Quillon::Dunmere
