/*
 * Shared behaviour of the menus shown inside a level. A press only sets an animator trigger;
 * RetryTheGame and QuitToMainMenu are separate operations that do the work and set time running
 * again. If leaving for another scene fails, time is stopped once more before the panel reopens.
 */
#include "game/ui/levelmenus/UIInLevelMenu.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/common/SceneNames.h"
#include "game/level/GameCore.h"
#include "game/level/TimeManager.h"
#include "game/ui/common/MenuAnimatorNames.h"

namespace Quillon::Dunmere {

void UIInLevelMenu::PressRetryButton() {
    SetTrigger(MenuAnimatorNames::Trigger::RetryButton);
}

void UIInLevelMenu::PressQuitButton() {
    SetTrigger(MenuAnimatorNames::Trigger::QuitButton);
}

void UIInLevelMenu::QuitOnBackKeyIn(const char* standbyState) {
    // The state check keeps the key from quitting while the menu is still animating or already on
    // its way out.
    if (!BackKeyDown(false) || !IsInState(standbyState)) return;
    PressQuitButton();
    PlayButtonSound();
}

void UIInLevelMenu::RecoverTimeScale() {
    if (TimeManager* time = TimeManager::Instance()) {
        time->RecoverTimeScale();
        return;
    }
    // TypeName() makes this shared message name the derived menu that logged it.
    engine::Debug::LogError(engine::Format(
        "{} on '{}': no TimeManager in the scene to restart time", TypeName(), name()));
}

void UIInLevelMenu::RetryTheGame() {
    if (GameCore* core = GameCore::Instance())
        core->RetryTheGame();
    else
        engine::Debug::LogError(
            engine::Format("{} on '{}': no GameCore in the scene to retry", TypeName(), name()));
    // Time restarts after GameCore has been told to retry, and also when there is no GameCore, so
    // the game is not left frozen.
    RecoverTimeScale();
}

void UIInLevelMenu::QuitToMainMenu() {
    RecoverTimeScale();
    LeaveFor(SceneNames::MainMenu);
}

// The exit's animation has left time running as well: it stops again behind the menu.
void UIInLevelMenu::ReopenAfterFailedLoad(const std::string& scene) {
    // Undoes the RecoverTimeScale call made before leaving, ahead of the base class reopening the
    // panel.
    if (TimeManager* time = TimeManager::Instance()) time->SetTimeScaleToZero();
    UIMenuPanel::ReopenAfterFailedLoad(scene);
}

void UIInLevelMenu::Reflect(engine::TypeBuilder<UIInLevelMenu>& t) {
    t.Base<UIMenuPanel>();
    t.Operation("PressRetryButton", &UIInLevelMenu::PressRetryButton);
    t.Operation("PressQuitButton", &UIInLevelMenu::PressQuitButton);
    t.Operation("RetryTheGame", &UIInLevelMenu::RetryTheGame);
    t.Operation("QuitToMainMenu", &UIInLevelMenu::QuitToMainMenu);
}

ENGINE_REGISTER_NAMED(UIInLevelMenu, "UIInLevelMenu", Component);

}  // namespace Quillon::Dunmere
