// Turns a main-menu level page with a swipe: a press that slid sideways past a
// share of the screen's width, fast enough, shows the page on the side it came
// from. A shorter or slower slide stays the tap it was, so a card still opens.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/PointerEvents.h"
#include "game/ui/common/UIBaseMenuController.h"

namespace Quillon::Dunmere {

class UILevelPageSwipe : public engine::Component,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    enum class Swipe { None, ToNext, ToPrevious };

    // What a press from `from` let go at `to` after `seconds` is, on a screen `width` wide.
    Swipe Classify(engine::Vector2 from, engine::Vector2 to, float seconds, float width) const;

    // Being a drag handler makes the page the press's drag target from any card on it;
    // the swipe itself is judged at the release.
    void OnDrag(const engine::PointerEventData&) override {}
    // Takes the release from the card below when it turned the page, or would have but
    // for the end of the pages.
    bool OnEndDrag(const engine::PointerEventData& e) override;

    static void Reflect(engine::TypeBuilder<UILevelPageSwipe>& t);

private:
    engine::Ref<UIBaseMenuController> _menuController;
    // Of the screen's width, sideways.
    float _minDistance = 0.18f;
    // Screen widths a second, over the whole press.
    float _minSpeed = 0.6f;
};

}  // namespace Quillon::Dunmere
