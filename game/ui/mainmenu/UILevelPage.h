// One level-menu page as the page template lays it out: the four places its
// cards go, where their previews hang, its arrows and its row of page dots.
// The page builder fills it; the page itself turns with UIBaseMenuController.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/common/UIBaseMenuController.h"

namespace Quillon::Dunmere {

class UILevelPage : public engine::Component {
public:
    UIBaseMenuController* MenuController() const { return _menuController.Get(); }
    int CardSlotCount() const { return static_cast<int>(_cardSlotList.size()); }
    // Null (with an error line) when the template has no such slot.
    engine::Transform* CardSlot(int index) const;
    // Where this page's previews go: above everything else on the page.
    engine::Transform* PreviewRoot() const;

    // Page `page` of `pageCount`: no arrow toward a page that is not there, and a
    // dot per page with this page's lit.
    void ShowPagePosition(int page, int pageCount);

    static void Reflect(engine::TypeBuilder<UILevelPage>& t);

private:
    void ShowPageDots(int page, int pageCount);

    engine::Ref<UIBaseMenuController> _menuController;
    std::vector<engine::Ref<engine::Transform>> _cardSlotList;
    engine::Ref<engine::Transform> _previewRoot;
    engine::Ref<engine::GameObject> _leftButton;
    engine::Ref<engine::GameObject> _rightButton;
    engine::Ref<engine::RectTransform> _pageDotRoot;
    engine::Ref<engine::Template> _pageDot;
    float _pageDotSpacing = 48;
    engine::Color _pageDotColor = engine::Color::white();
    engine::Color _currentPageDotColor = engine::Color::white();
};

}  // namespace Quillon::Dunmere
