/*
 * Gives the page builder the places on one level page and shows where that page stands among the
 * others. Lookups of slots and of the preview root log what is missing; a missing slot yields
 * null, while a missing root falls back to the page. ShowPagePosition sets the arrows and then
 * creates the row of dots.
 */
#include "game/ui/mainmenu/UILevelPage.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace Quillon::Dunmere {

engine::Transform* UILevelPage::CardSlot(int index) const {
    // An index out of range and a listed but empty slot both end as null, with the same error
    // line.
    engine::Transform* slot =
        index >= 0 && index < CardSlotCount() ? _cardSlotList[index].Get() : nullptr;
    if (!slot)
        engine::Debug::LogError(engine::Format(
            "UILevelPage on '{}' has no card slot {} ({} listed)", name(), index, CardSlotCount()));
    return slot;
}

engine::Transform* UILevelPage::PreviewRoot() const {
    if (engine::Transform* root = _previewRoot.Get()) return root;
    engine::Debug::LogError(engine::Format(
        "UILevelPage on '{}' has no _previewRoot; previews hang on the page itself", name()));
    return &transform();
}

void UILevelPage::ShowPagePosition(int page, int pageCount) {
    // Pages count from 1: page 1 of 3 has only the right arrow, page 3 of 3 only the left, and a
    // single page neither. An arrow that is not set is skipped without an error.
    if (engine::GameObject* left = _leftButton.Get()) left->SetActive(page > 1);
    if (engine::GameObject* right = _rightButton.Get()) right->SetActive(page < pageCount);
    ShowPageDots(page, pageCount);
}

// Each call adds a new row and removes none, so it should run once for a page object.
void UILevelPage::ShowPageDots(int page, int pageCount) {
    engine::RectTransform* root = _pageDotRoot.Get();
    if (!root || !_pageDot) {
        engine::Debug::LogError(engine::Format("UILevelPage on '{}' has no {} for its page dots",
                                               name(), !root ? "_pageDotRoot" : "_pageDot"));
        return;
    }
    // A row centred on the root, however many pages the catalogue fills.
    const float first = -0.5f * _pageDotSpacing * static_cast<float>(pageCount - 1);
    // With the default spacing of 48, three pages start at -48 and put dots at -48, 0 and 48; four
    // start at -72 and end at 72.
    for (int p = 1; p <= pageCount; ++p) {
        engine::GameObject* dot = engine::Instantiate(*_pageDot, &root->transform());
        dot->SetName(engine::Format("PageDot{}", p));
        // A dot template without a RectTransform or an Image still gives a dot, just not moved or
        // not coloured.
        if (auto* rect = dot->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({first + _pageDotSpacing * static_cast<float>(p - 1), 0});
        if (auto* image = dot->GetComponent<engine::Image>())
            image->SetColor(p == page ? _currentPageDotColor : _pageDotColor);
    }
}

void UILevelPage::Reflect(engine::TypeBuilder<UILevelPage>& t) {
    t.Field("_menuController", &UILevelPage::_menuController);
    t.Field("_cardSlotList", &UILevelPage::_cardSlotList);
    t.Field("_previewRoot", &UILevelPage::_previewRoot);
    t.Field("_leftButton", &UILevelPage::_leftButton);
    t.Field("_rightButton", &UILevelPage::_rightButton);
    t.Field("_pageDotRoot", &UILevelPage::_pageDotRoot);
    t.Field("_pageDot", &UILevelPage::_pageDot);
    t.Field("_pageDotSpacing", &UILevelPage::_pageDotSpacing);
    // Both colours default to white, so the current page's dot stands out only once the data sets
    // them apart.
    t.Field("_pageDotColor", &UILevelPage::_pageDotColor);
    t.Field("_currentPageDotColor", &UILevelPage::_currentPageDotColor);
}

ENGINE_REGISTER_COMPONENT(UILevelPage);

}  // namespace Quillon::Dunmere
