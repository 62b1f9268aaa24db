/*
 * Serves the tutorial's steps: its reflected operations advance three animators, clear input, fade
 * the music, and end the tutorial by storing it as played and loading the main menu. Awake takes
 * the shared instance slot, Start checks it and OnDestroy hands it to the release helper. Only
 * SetNextTrigger moves the step counter, so title and tile advances leave the step number in the
 * usage events alone. A missing animator, input manager or menu manager is logged, and the call
 * then has no effect on it.
 */
#include "game/tutorial/TutorialController.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/services/UsageEvents.h"
#include "game/audio/AudioBackgroundMusic.h"
#include "game/common/UniqueInstance.h"
#include "game/contracts/IUIGameMenuManager.h"
#include "game/input/InputManager.h"
#include "game/tutorial/TutorialNames.h"
#include "game/tutorial/TutorialObjectController.h"
#include "game/tutorial/TutorialPlayerController.h"
#include "game/tutorial/TutorialSceneAccess.h"

namespace Quillon::Dunmere {

namespace {
constexpr float kMusicFadeOutTime = 1.0f;
}  // namespace

void TutorialController::Awake() {
    // Only the first finger steers the tutorial.
    engine::Input::SetMultiTouchEnabled(false);
    // Overwrites whatever the slot held, so of several controllers the one that woke last is what
    // Instance() returns and what Start compares itself with.
    UniqueInstanceOf<TutorialController>() = this;
}

void TutorialController::Start() {
    if (UniqueInstanceOf<TutorialController>() != this) {
        engine::Debug::LogError(gameObject().name() + "is not unique one");
        engine::Destroy(this);
    }
    engine::UsageEvents::TutorialStart(TutorialNames::StartId);
}

void TutorialController::OnDestroy() {
    ReleaseUniqueInstance(UniqueInstanceOf<TutorialController>(), this);
}

// Shared by the three advances, which all send the same "Next"; field serves only to name the
// missing reference in the error line.
void TutorialController::SetTrigger(const engine::Ref<engine::Animator>& animator,
                                    const char* field) {
    if (engine::Animator* a = animator.Get())
        a->SetTrigger(TutorialNames::NextTrigger);
    else
        engine::Debug::LogError(
            engine::Format("TutorialController on '{}' has no {} to advance", name(), field));
}

void TutorialController::SetNextTrigger() {
    // Raised before the event goes out, so the first advance reports step 1 and the second step 2.
    // It rises even when _stateAnimator is unset, because SetTrigger only logs that.
    ++_nextCounter;
    engine::UsageEvents::TutorialStep(_nextCounter);
    SetTrigger(_stateAnimator, "_stateAnimator");
}

void TutorialController::SetTitleNextTrigger() {
    SetTrigger(_titleAnimator, "_titleAnimator");
}

void TutorialController::SetTileNextTrigger() {
    SetTrigger(_tileAnimator, "_tileAnimator");
}

void TutorialController::ClearInput() {
    if (InputManager* input = InputManager::Instance())
        input->ClickUp();
    else
        engine::Debug::LogError(engine::Format(
            "TutorialController on '{}': no InputManager in the scene to clear", name()));
}

void TutorialController::SetDragDistance(float value) {
    TutorialSceneAccess::SetDragDistance(*this, value);
}

void TutorialController::FadeOutBGM() {
    AudioBackgroundMusic::FadeOutSceneMusic(*this, kMusicFadeOutTime);
}

// The played mark is stored before the scene change is asked for, so the main menu loads with it
// already in place. SetLastPlayedLevel is also an operation of its own, which lets a step store
// the mark without leaving the scene.
void TutorialController::TutorialCompleted() {
    SetLastPlayedLevel();
    engine::SceneManager::LoadScene(TutorialNames::MainMenuScene);
    engine::UsageEvents::TutorialComplete(TutorialNames::CompleteId);
}

void TutorialController::SetLastPlayedLevel() {
    TutorialSceneAccess::StoreTutorialPlayed();
}

// Works one way: this class has no operation that makes the pause button interactable again.
void TutorialController::DisablePauseMenuButton() {
    if (IUIGameMenuManager* menus = IUIGameMenuManager::Current())
        menus->SetPauseButtonInteractable(false);
    else
        engine::Debug::LogError(engine::Format(
            "TutorialController on '{}': no UIGameMenuManager in the scene to switch the pause "
            "button",
            name()));
}

void TutorialController::TutorialIsSkiped() {
    engine::UsageEvents::TutorialSkip(TutorialNames::SkipId);
}

// Fields and operations are registered under text names separate from the C++ ones. A member can
// be renamed freely while its string stays, but changing a string, even the spelling of
// "TutorialIsSkiped", cuts off data that refers to the old name.
void TutorialController::Reflect(engine::TypeBuilder<TutorialController>& t) {
    t.Field("_playerController", &TutorialController::_playerController);
    t.Field("_objectController", &TutorialController::_objectController);
    t.Field("_stateAnimator", &TutorialController::_stateAnimator);
    t.Field("_titleAnimator", &TutorialController::_titleAnimator);
    t.Field("_tileAnimator", &TutorialController::_tileAnimator);
    t.Operation("SetNextTrigger", &TutorialController::SetNextTrigger);
    t.Operation("SetTitleNextTrigger", &TutorialController::SetTitleNextTrigger);
    t.Operation("SetTileNextTrigger", &TutorialController::SetTileNextTrigger);
    t.Operation("ClearInput", &TutorialController::ClearInput);
    t.Operation("SetDragDistance", &TutorialController::SetDragDistance);
    t.Operation("FadeOutBGM", &TutorialController::FadeOutBGM);
    t.Operation("TutorialCompleted", &TutorialController::TutorialCompleted);
    t.Operation("SetLastPlayedLevel", &TutorialController::SetLastPlayedLevel);
    t.Operation("DisablePauseMenuButton", &TutorialController::DisablePauseMenuButton);
    t.Operation("TutorialIsSkiped", &TutorialController::TutorialIsSkiped);
}

ENGINE_REGISTER_COMPONENT(TutorialController);

}  // namespace Quillon::Dunmere
