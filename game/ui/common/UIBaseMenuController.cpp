/*
 * Turns level menu pages and opens the settings menu on the back key. A press of left or right
 * goes to ChangePage, which starts the leaving animations at once and then two timed sequences:
 * one switches the neighbour on, the other switches this page off. Each page knows its direct
 * neighbours alone, so the chain is made by wiring every page to the next. The back key acts only
 * when RestsWithNothingOver holds, so that an open menu keeps the key for itself.
 */
#include "game/ui/common/UIBaseMenuController.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/ui/common/MenuAnimatorNames.h"
#include "game/ui/common/UIButtonSound.h"

namespace Quillon::Dunmere {

using Names = MenuAnimatorNames;

void UIBaseMenuController::PressLeftButton() {
    // The two pages move the same way: going left, this page leaves to the right while the
    // previous one enters from the left. PressRightButton mirrors this.
    ChangePage(_previousMenuObject.Get(), _previousLevelAnimator.Get(), Names::Trigger::RightEnd,
               Names::Trigger::LeftStart, "previous");
}

void UIBaseMenuController::PressRightButton() {
    ChangePage(_nextMenuObject.Get(), _nextLevelAnimator.Get(), Names::Trigger::LeftEnd,
               Names::Trigger::RightStart, "next");
}

void UIBaseMenuController::SetNeighbours(engine::GameObject* previous,
                                         engine::Animator* previousLevelAnimator,
                                         engine::GameObject* next,
                                         engine::Animator* nextLevelAnimator) {
    // Null is allowed and marks an end of the chain: HasPreviousPage or HasNextPage then returns
    // false.
    _previousMenuObject = previous;
    _previousLevelAnimator = previousLevelAnimator;
    _nextMenuObject = next;
    _nextLevelAnimator = nextLevelAnimator;
}

void UIBaseMenuController::SetOtherMenus(engine::GameObject* settingsMenu,
                                         engine::GameObject* webViewMenu) {
    _settingsMenu = settingsMenu;
    _webViewMenu = webViewMenu;
}

void UIBaseMenuController::SetSubMenu(int slot, engine::GameObject* menu) {
    // Pointers to the members, so that the assignment below writes the field itself. The slot
    // counts from 1, so slot 3 is index 2, _subMenu_03.
    engine::Ref<engine::GameObject>* slots[] = {&_subMenu_01, &_subMenu_02, &_subMenu_03,
                                                &_subMenu_04};
    if (slot < 1 || slot > 4) {
        engine::Debug::LogError(engine::Format(
            "UIBaseMenuController on '{}': sub-menu slot {} is not 1 to 4", name(), slot));
        return;
    }
    *slots[slot - 1] = menu;
}

void UIBaseMenuController::ChangePage(engine::GameObject* page, engine::Animator* pageAnimator,
                                      const char* leaveTrigger, const char* startTrigger,
                                      const char* side) {
    // Leaving without a page to go to would leave the menu empty: stay put.
    if (!page || !pageAnimator) {
        engine::Debug::LogError(
            engine::Format("UIBaseMenuController on '{}': no {} page to go to ({} is empty)",
                           name(), side, !page ? "its menu object" : "its level animator"));
        return;
    }
    // From here on the change goes through: a missing background or level menu animator costs its
    // animation, not the page turn.
    if (auto* background = _backgroundAnimator.Get())
        background->SetTrigger(Names::Trigger::End);
    else
        engine::Debug::LogError(
            engine::Format("UIBaseMenuController on '{}': _backgroundAnimator is empty", name()));
    if (auto* levelMenu = _levelMenuAnimator.Get())
        levelMenu->SetTrigger(leaveTrigger);
    else
        engine::Debug::LogError(
            engine::Format("UIBaseMenuController on '{}': _levelMenuAnimator is empty", name()));
    // With the delays at 0.2 s and 0.5 s both pages are on for 0.3 s, which covers the crossing.
    // NewPageDelay has to stay the shorter one, or there would be a gap with neither page shown.
    StartSequence(ShowPageSequence(page, pageAnimator, startTrigger));
    StartSequence(HideThisPageSequence());
}

// The parameters are taken by value because the body resumes after ChangePage has returned; the
// coroutine keeps its own copies of the references and the trigger text.
engine::Sequence UIBaseMenuController::ShowPageSequence(engine::Ref<engine::GameObject> page,
                                                        engine::Ref<engine::Animator> animator,
                                                        std::string trigger) {
    co_await engine::WaitForSeconds(NewPageDelay);
    // Tested again after the wait, since the page or its animator may have gone in the meantime.
    // The page is switched on before its start trigger is set.
    if (page) page->SetActive(true);
    if (animator) animator->SetTrigger(trigger);
}

engine::Sequence UIBaseMenuController::HideThisPageSequence() {
    co_await engine::WaitForSeconds(OldPageDelay);
    // Switches off the object this component sits on, so it comes last.
    gameObject().SetActive(false);
}

bool UIBaseMenuController::AnyOtherMenuOpen() const {
    // Sub-menu slots the scene leaves empty count as closed.
    for (const auto* menu :
         {&_settingsMenu, &_webViewMenu, &_subMenu_01, &_subMenu_02, &_subMenu_03, &_subMenu_04})
        if (menu->Get() && menu->Get()->activeSelf()) return true;
    return false;
}

// False without a level menu animator, and also while that animator is in another state, such as
// during a page's entry or exit.
bool UIBaseMenuController::RestsWithNothingOver() const {
    const engine::Animator* levelMenu = _levelMenuAnimator.Get();
    return levelMenu &&
           levelMenu->GetCurrentAnimatorStateInfo(0).IsName(
               Names::State::MainMenuLevelMenuStandby) &&
           !AnyOtherMenuOpen();
}

void UIBaseMenuController::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (!RestsWithNothingOver()) return;
    // The main menu has no settings menu until it gets one; the key then does nothing.
    if (!_settingsMenu) {
        engine::Debug::Log(engine::Format(
            "UIBaseMenuController on '{}': no settings menu to open on the back key", name()));
        return;
    }
    // Once this is on, AnyOtherMenuOpen returns true, so further presses of the key are left to
    // the settings menu until it closes.
    _settingsMenu->SetActive(true);
    UIButtonSound::Play(*this);
}

void UIBaseMenuController::Reflect(engine::TypeBuilder<UIBaseMenuController>& t) {
    t.Field("_backgroundAnimator", &UIBaseMenuController::_backgroundAnimator);
    t.Field("_levelMenuAnimator", &UIBaseMenuController::_levelMenuAnimator);
    t.Field("_previousMenuObject", &UIBaseMenuController::_previousMenuObject);
    t.Field("_nextMenuObject", &UIBaseMenuController::_nextMenuObject);
    t.Field("_previousLevelAnimator", &UIBaseMenuController::_previousLevelAnimator);
    t.Field("_nextLevelAnimator", &UIBaseMenuController::_nextLevelAnimator);
    t.Field("_settingsMenu", &UIBaseMenuController::_settingsMenu);
    t.Field("_webViewMenu", &UIBaseMenuController::_webViewMenu);
    t.Field("_subMenu_01", &UIBaseMenuController::_subMenu_01);
    t.Field("_subMenu_02", &UIBaseMenuController::_subMenu_02);
    t.Field("_subMenu_03", &UIBaseMenuController::_subMenu_03);
    t.Field("_subMenu_04", &UIBaseMenuController::_subMenu_04);
    t.Operation("PressLeftButton", &UIBaseMenuController::PressLeftButton);
    t.Operation("PressRightButton", &UIBaseMenuController::PressRightButton);
}

ENGINE_REGISTER_COMPONENT(UIBaseMenuController);

}  // namespace Quillon::Dunmere
