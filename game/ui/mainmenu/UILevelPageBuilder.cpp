/*
 * Creates the level pages from templates in one pass over the catalogue. Each page is instantiated
 * and checked first, then its slots are filled with a preview and a card for each record, and last
 * the finished pages are linked to their neighbours. Cards reach the main menu as they are built,
 * the pages only in the linking step. The fields are checked before anything is created, so the
 * later steps use the required ones without testing them again.
 */
#include "game/ui/mainmenu/UILevelPageBuilder.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/data/LevelDataHolder.h"
#include "game/data/LevelDataHolderList.h"
#include "game/localization/UILevelSubtitledController.h"
#include "game/ui/common/UIBaseMenuController.h"
#include "game/ui/mainmenu/UILevelCard.h"
#include "game/ui/mainmenu/UILevelPage.h"
#include "game/ui/mainmenu/UILevelPreviewMenu.h"
#include "game/ui/mainmenu/UIMainMenu.h"

namespace Quillon::Dunmere {

void UILevelPageBuilder::Awake() {
    if (!CheckFields()) return;
    const LevelDataHolderList& list = *_mainMenu->LevelDataList();
    const int pageCount = list.MenuPageCount();
    std::vector<UILevelPage*> pages;
    for (int p = 1; p <= pageCount; ++p) {
        UILevelPage* page = BuildPage(p, pageCount);
        // Leaving here skips the linking, so no page is handed to the main menu. Every page comes
        // from the same template, so a template that lacks its controller already fails at page 1.
        if (!page) return;
        for (int slot = 0; slot < LevelDataHolderList::RecordsPerPage; ++slot) {
            // Pages count from 1 and slots from 0. With four records a page, page 2 and slot 1
            // give (2 - 1) * 4 + 1 = 5, the sixth record.
            const int index = (p - 1) * LevelDataHolderList::RecordsPerPage + slot;
            // The last page may be only partly filled; its remaining slots stay empty.
            if (index >= list.Count()) break;
            // A null record leaves its slot empty and does not move the later cards up, since the
            // slot follows from the index.
            if (LevelDataHolder* level = list.At(index)) BuildLevel(*page, slot, *level);
        }
        pages.push_back(page);
    }
    // Linking waits until all pages exist, because each one needs the page after it as well as the
    // one before.
    ChainPages(pages);
}

bool UILevelPageBuilder::CheckFields() const {
    // The order matters: _mainMenu is tested before it is asked for its catalogue. Only the first
    // gap is named, so fixing one may bring up the next. The settings and web view menus are not
    // required and may be passed on as null.
    const char* missing = !_mainMenu                    ? "_mainMenu"
                          : !_mainMenu->LevelDataList() ? "a level catalogue on its main menu"
                          : !_levelPage                 ? "_levelPage"
                          : !_levelCard                 ? "_levelCard"
                          : !_levelPreview              ? "_levelPreview"
                          : !_pageRoot                  ? "_pageRoot"
                                                        : nullptr;
    if (!missing) return true;
    engine::Debug::LogError(engine::Format(
        "UILevelPageBuilder on '{}' has no {}; no level pages are built", name(), missing));
    return false;
}

UILevelPage* UILevelPageBuilder::BuildPage(int page, int pageCount) {
    engine::GameObject* object = engine::Instantiate(*_levelPage, _pageRoot.Get());
    object->SetName(engine::Format("LevelPage{}", page));
    // The main menu shows the page it opens; the others wait for the arrows.
    object->SetActive(false);
    auto* levelPage = object->GetComponent<UILevelPage>();
    UIBaseMenuController* controller = levelPage ? levelPage->MenuController() : nullptr;
    if (!controller) {
        engine::Debug::LogError(engine::Format(
            "UILevelPageBuilder on '{}': the page template '{}' has no UILevelPage with a menu "
            "controller; no level pages are built",
            name(), _levelPage->path()));
        // The object was already placed under the page root, so it is removed again instead of
        // staying there without a controller.
        engine::Destroy(object);
        return nullptr;
    }
    controller->SetOtherMenus(_settingsMenu.Get(), _webViewMenu.Get());
    levelPage->ShowPagePosition(page, pageCount);
    return levelPage;
}

void UILevelPageBuilder::BuildLevel(UILevelPage& page, int slot, LevelDataHolder& level) {
    engine::Transform* place = page.CardSlot(slot);
    // Without a place for the card the preview is not built either, so no preview is left that no
    // card can open.
    if (!place) return;
    engine::GameObject* preview = engine::Instantiate(*_levelPreview, page.PreviewRoot());
    preview->SetName("LevelPreview_" + level.SceneName);
    // The preview stays hidden until its card's press activates it.
    preview->SetActive(false);
    // A wrong preview template is logged, but the card is still built and linked to the preview
    // object.
    if (auto* menu = preview->GetComponent<UILevelPreviewMenu>())
        menu->SetLevelName(level.SceneName);
    else
        engine::Debug::LogError(engine::Format(
            "UILevelPageBuilder on '{}': the preview template '{}' has no UILevelPreviewMenu",
            name(), _levelPreview->path()));
    if (auto* subtitle = preview->GetComponentInChildren<UILevelSubtitledController>(true))
        subtitle->SetLevelData(&level);
    // The controller's sub menus are numbered from 1, so slot 0 becomes sub menu 1.
    page.MenuController()->SetSubMenu(slot + 1, preview);

    engine::GameObject* object = engine::Instantiate(*_levelCard, place);
    object->SetName("LevelCard_" + level.SceneName);
    auto* card = object->GetComponent<UILevelCard>();
    if (!card) {
        engine::Debug::LogError(
            engine::Format("UILevelPageBuilder on '{}': the card template '{}' has no UILevelCard",
                           name(), _levelCard->path()));
        return;
    }
    // The card must know its level before the main menu gets hold of it, because
    // UILevelCard::Initialize looks its record up by that name.
    card->SetLevel(level.SceneName, preview);
    _mainMenu->AddLevelCard(card);
}

// The first page gets null on its left and the last on its right; with a single page both sides
// are null. Of three pages, the second gets the first and the third.
void UILevelPageBuilder::ChainPages(const std::vector<UILevelPage*>& pages) const {
    for (size_t i = 0; i < pages.size(); ++i) {
        UIBaseMenuController* previous = i > 0 ? pages[i - 1]->MenuController() : nullptr;
        UIBaseMenuController* next =
            i + 1 < pages.size() ? pages[i + 1]->MenuController() : nullptr;
        // Not tested for null: BuildPage returns only pages that have a controller.
        UIBaseMenuController* page = pages[i]->MenuController();
        page->SetNeighbours(previous ? &previous->gameObject() : nullptr,
                            previous ? previous->LevelMenuAnimator() : nullptr,
                            next ? &next->gameObject() : nullptr,
                            next ? next->LevelMenuAnimator() : nullptr);
        // Pages are added in list order, so the main menu receives them from left to right.
        _mainMenu->AddLevelPage(&page->gameObject(), page->LevelMenuAnimator());
    }
}

void UILevelPageBuilder::Reflect(engine::TypeBuilder<UILevelPageBuilder>& t) {
    t.Field("_mainMenu", &UILevelPageBuilder::_mainMenu);
    t.Field("_levelPage", &UILevelPageBuilder::_levelPage);
    t.Field("_levelCard", &UILevelPageBuilder::_levelCard);
    t.Field("_levelPreview", &UILevelPageBuilder::_levelPreview);
    t.Field("_pageRoot", &UILevelPageBuilder::_pageRoot);
    t.Field("_settingsMenu", &UILevelPageBuilder::_settingsMenu);
    t.Field("_webViewMenu", &UILevelPageBuilder::_webViewMenu);
}

ENGINE_REGISTER_COMPONENT(UILevelPageBuilder);

}  // namespace Quillon::Dunmere
