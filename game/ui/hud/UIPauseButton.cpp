/*
 * Pauses the level from a press or when the app goes to the background. PressPauseButton does the
 * shared work of stopping time and opening the pause menu; OnApplicationPause first checks that a
 * pause makes sense, then calls it and switches the button off.
 */
#include "game/ui/hud/UIPauseButton.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/GameCore.h"
#include "game/level/TimeManager.h"
#include "game/ui/common/UIButtonSound.h"
#include "game/ui/levelmenus/UIGameMenuManager.h"

namespace Quillon::Dunmere {

// The two halves are independent: without a TimeManager the menu still opens, and without a menu
// the clock has already been stopped when the error is logged.
void UIPauseButton::PressPauseButton() {
    if (TimeManager* time = TimeManager::Instance())
        time->SetTimeScaleToZero();
    else
        engine::Debug::LogError(engine::Format(
            "UIPauseButton on '{}': no TimeManager in the scene to stop time", name()));
    UIGameMenuManager* menus = UIGameMenuManager::Instance();
    engine::GameObject* pauseMenu = menus ? menus->GamePauseMenu() : nullptr;
    if (!pauseMenu) {
        engine::Debug::LogError(engine::Format(
            "UIPauseButton on '{}': no {} to open", name(),
            menus ? "pause menu on the UIGameMenuManager" : "UIGameMenuManager in the scene"));
        return;
    }
    pauseMenu->SetActive(true);
}

void UIPauseButton::OnApplicationPause(bool paused) {
    engine::Button* button = _button.Get();
    // Returning to the app does nothing here. A button that is already off also ends the call, so
    // leaving the app again does not repeat the pause or its sound.
    if (!paused || !button || !button->interactable()) return;
    const GameCore* core = GameCore::Instance();
    if (!core) {
        engine::Debug::LogError(
            engine::Format("UIPauseButton on '{}': no GameCore in the scene to ask", name()));
        return;
    }
    // Outside play, for instance after the level has ended, leaving the app must not open the
    // pause menu.
    if (core->CurrentGameState() != GameCore::GameState::Playing) return;
    // Already paused by hand: the clock is stopped and the menu is up, so
    // leaving the app only has to keep the button off until play continues.
    const UIGameMenuManager* menus = UIGameMenuManager::Instance();
    const engine::GameObject* pauseMenu = menus ? menus->GamePauseMenu() : nullptr;
    if (pauseMenu && pauseMenu->activeSelf()) {
        button->SetInteractable(false);
        return;
    }
    PressPauseButton();
    // PressPauseButton leaves the button as it is, so this path has to switch it off itself.
    button->SetInteractable(false);
    UIButtonSound::Play(*this);
}

void UIPauseButton::Reflect(engine::TypeBuilder<UIPauseButton>& t) {
    t.Field("_button", &UIPauseButton::_button);
    t.Operation("PressPauseButton", &UIPauseButton::PressPauseButton);
}

ENGINE_REGISTER_COMPONENT(UIPauseButton);

}  // namespace Quillon::Dunmere
