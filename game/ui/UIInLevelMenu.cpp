/*
 * Splits leaving a menu into two steps: a button or the back key merely sets an animator trigger,
 * and the panel's animation later calls RetryTheGame or QuitToMainMenu to do the work. Both
 * restart the clock through RecoverTimeScale. Scene changes pass through LeaveFor, which hands the
 * load a callback that stops time and rewinds the panel if the load fails. A missing TimeManager
 * or GameCore does not stop an exit: the remaining steps still run.
 */
#include "game/ui/UIInLevelMenu.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/level/GameCore.h"
#include "game/level/TimeManager.h"
#include "game/ui/MenuAnimatorNames.h"
#include "game/ui/UIButtonSound.h"
#include "game/ui/UISceneLoadRequest.h"

namespace Quillon::Dunmere {

namespace {
constexpr const char* kMainMenuScene = "MainMenu";
}

void UIInLevelMenu::PressRetryButton() {
    SetTrigger(MenuAnimatorNames::Trigger::RetryButton);
}

void UIInLevelMenu::PressQuitButton() {
    SetTrigger(MenuAnimatorNames::Trigger::QuitButton);
}

void UIInLevelMenu::SetTrigger(const char* trigger) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(trigger);
        return;
    }
    engine::Debug::LogError(engine::Format("{} on '{}': no _animator for the trigger \"{}\"",
                                           TypeName(), name(), trigger));
}

bool UIInLevelMenu::IsInState(const char* state) const {
    // An empty _animator counts as not being in the state, so the back key does nothing on such a
    // panel.
    const engine::Animator* animator = _animator.Get();
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

bool UIInLevelMenu::BackKeyDown(bool acceptMenuKey) {
    return engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
           (acceptMenuKey && engine::Input::GetKeyDown(engine::KeyCode::Menu));
}

void UIInLevelMenu::PlayButtonSound() const {
    UIButtonSound::Play(*this);
}

void UIInLevelMenu::QuitOnBackKeyIn(const char* standbyState) {
    // Both tests must hold in the same frame: a press made while the panel is still animating is
    // dropped, not kept for when it comes to rest.
    if (!BackKeyDown(false) || !IsInState(standbyState)) return;
    PressQuitButton();
    PlayButtonSound();
}

void UIInLevelMenu::RecoverTimeScale() {
    if (TimeManager* time = TimeManager::Instance()) {
        time->RecoverTimeScale();
        return;
    }
    engine::Debug::LogError(engine::Format(
        "{} on '{}': no TimeManager in the scene to restart time", TypeName(), name()));
}

void UIInLevelMenu::RetryTheGame() {
    if (GameCore* core = GameCore::Instance())
        core->RetryTheGame();
    else
        engine::Debug::LogError(
            engine::Format("{} on '{}': no GameCore in the scene to retry", TypeName(), name()));
    // Runs even when there was no GameCore, so a failed retry does not leave the level frozen.
    RecoverTimeScale();
}

void UIInLevelMenu::QuitToMainMenu() {
    RecoverTimeScale();
    LeaveFor(kMainMenuScene);
}

void UIInLevelMenu::LeaveFor(const std::string& scene) {
    // The callback captures this raw pointer, so it is meant to run while the menu still exists,
    // which is the case when the load failed and the scene stayed.
    UISceneLoadRequest::Load(*this, scene, [this] { ReopenAfterFailedLoad(); });
}

void UIInLevelMenu::LeaveFor(int buildIndex) {
    UISceneLoadRequest::Load(*this, buildIndex, [this] { ReopenAfterFailedLoad(); });
}

// The exit's animation has left the panel half closed and time running: the
// menu comes back the way it opened, over a stopped level, so the player can
// choose again.
void UIInLevelMenu::ReopenAfterFailedLoad() {
    // Undoes the RecoverTimeScale that QuitToMainMenu made before the load began.
    if (TimeManager* time = TimeManager::Instance()) time->SetTimeScaleToZero();
    if (engine::Animator* animator = _animator.Get()) animator->Rebind();
    engine::Debug::Log(
        engine::Format("{} on '{}': the scene to leave for did not load; the menu is open again",
                       TypeName(), name()));
}

// `field` is used in the error line alone, to name the reference that is empty.
void UIInLevelMenu::DeactivateObject(engine::GameObject* panel, const char* field) const {
    if (panel) {
        panel->SetActive(false);
        return;
    }
    engine::Debug::LogError(
        engine::Format("{} on '{}': {} is not set, nothing to hide", TypeName(), name(), field));
}

// The names given here are how data outside the code reaches these members, so a renamed method
// should keep its string.
void UIInLevelMenu::Reflect(engine::TypeBuilder<UIInLevelMenu>& t) {
    t.Field("_animator", &UIInLevelMenu::_animator);
    t.Operation("PressRetryButton", &UIInLevelMenu::PressRetryButton);
    t.Operation("PressQuitButton", &UIInLevelMenu::PressQuitButton);
    t.Operation("RetryTheGame", &UIInLevelMenu::RetryTheGame);
    t.Operation("QuitToMainMenu", &UIInLevelMenu::QuitToMainMenu);
}

ENGINE_REGISTER_NAMED(UIInLevelMenu, "UIInLevelMenu", Component);

}  // namespace Quillon::Dunmere
