/*
 * Turns the pause menu's button presses and its back key into animator triggers, and undoes the
 * pause when play goes on. The press methods change nothing but the animator, and ContinueGame is
 * the separate step that closes the panel and restarts the clock. The back key goes through the
 * same press methods, so key and button take one path.
 */
#include "game/ui/levelmenus/UIPauseMenu.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/ui/common/MenuAnimatorNames.h"
#include "game/ui/levelmenus/UIGameMenuManager.h"

namespace Quillon::Dunmere {

using Names = MenuAnimatorNames;

void UIPauseMenu::PressReturnButton() {
    SetTrigger(Names::Trigger::ReturnButton);
}

void UIPauseMenu::PressYesButton() {
    SetTrigger(Names::Trigger::YesButton);
}

void UIPauseMenu::PressNoButton() {
    SetTrigger(Names::Trigger::NoButton);
}

void UIPauseMenu::ContinueGame() {
    DeactivePauseMenu();
    RecoverTimeScale();
    ActivePauseButton();
}

void UIPauseMenu::DeactivePauseMenu() {
    DeactivateObject(_pauseMenu.Get(), "_pauseMenu");
}

void UIPauseMenu::ActivePauseButton() {
    // Without a manager the level still resumes, since ContinueGame has restarted time by now;
    // only the pause button stays as it was.
    if (UIGameMenuManager* menus = UIGameMenuManager::Instance()) {
        menus->SetPauseButtonInteractable(true);
        return;
    }
    engine::Debug::LogError(engine::Format(
        "UIPauseMenu on '{}': no UIGameMenuManager to give the pause button back", name()));
}

// The Menu key steps back here as well: on phones that have one it opened this menu.
void UIPauseMenu::Update() {
    if (!BackKeyDown(true)) return;
    // The panel's state decides what the key means: return on the first page, "no" on either
    // confirm page. In other states, such as a page still moving, it does nothing and stays
    // silent.
    if (IsInState(Names::State::PauseMenuStandby)) {
        PressReturnButton();
    } else if (IsInState(Names::State::PauseMenuRetryStandby) ||
               IsInState(Names::State::PauseMenuQuitStandby)) {
        PressNoButton();
    } else {
        return;
    }
    PlayButtonSound();
}

void UIPauseMenu::Reflect(engine::TypeBuilder<UIPauseMenu>& t) {
    t.Base<UIInLevelMenu>();
    t.Field("_pauseMenu", &UIPauseMenu::_pauseMenu);
    t.Operation("PressReturnButton", &UIPauseMenu::PressReturnButton);
    t.Operation("PressYesButton", &UIPauseMenu::PressYesButton);
    t.Operation("PressNoButton", &UIPauseMenu::PressNoButton);
    t.Operation("ContinueGame", &UIPauseMenu::ContinueGame);
    t.Operation("DeactivePauseMenu", &UIPauseMenu::DeactivePauseMenu);
}

ENGINE_REGISTER_COMPONENT(UIPauseMenu);

}  // namespace Quillon::Dunmere
