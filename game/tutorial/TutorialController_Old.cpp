/*
 * Offers step data a set of small actions: fire a trigger on the panel or tile animator, switch an
 * object, move the spawn point, place the current character, or set its speed and state. Actions
 * that take an index resolve it through TutorialSceneAccess::Element, and speed and state go
 * through CurrentMoveController; when the lookup gives null, the action ends there. The class
 * counts no steps, so progress lives in the animators it triggers.
 */
#include "game/tutorial/TutorialController_Old.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/player/PlayerMoveController.h"
#include "game/tutorial/TutorialNames.h"
#include "game/tutorial/TutorialSceneAccess.h"

namespace Quillon::Dunmere {

// The callers differ in both strings: the panels advance on "Next" and the tiles on "NextPhase".
// field is used only in the error line, to tell which reference is unset.
void TutorialController_Old::SetAnimatorTrigger(const engine::Ref<engine::Animator>& animator,
                                                const char* trigger, const char* field) {
    if (engine::Animator* a = animator.Get())
        a->SetTrigger(trigger);
    else
        engine::Debug::LogError(
            engine::Format("TutorialController_Old on '{}' has no {} to advance", name(), field));
}

void TutorialController_Old::PressNextPanel() {
    SetAnimatorTrigger(_tutorialUIAnimator, TutorialNames::NextTrigger, "_tutorialUIAnimator");
}

void TutorialController_Old::NextTilePhase() {
    SetAnimatorTrigger(_tileAnimator, TutorialNames::NextPhaseTrigger, "_tileAnimator");
}

void TutorialController_Old::SpawnSucceedSFX() {
    // Spawned with zero vectors and not at this object's place, so moving the controller in the
    // scene does not move the effect.
    if (_succeedSFX)
        engine::Instantiate(*_succeedSFX, {0, 0, 0}, {0, 0, 0});
    else
        engine::Debug::LogError(
            engine::Format("TutorialController_Old on '{}' has no _succeedSFX to play", name()));
}

// Backs both ActiveTutorialObject and DeactiveTutorialObject, so the index is resolved in one
// place for the two.
void TutorialController_Old::SetTutorialObjectActive(int index, bool active) {
    if (engine::GameObject* object =
            TutorialSceneAccess::Element(_tutorialObjectList, index, *this, "_tutorialObjectList"))
        object->SetActive(active);
}

// No character pointer is kept here: each call asks for the current one. The speed goes to
// whichever character is current at that moment, and one that spawns later does not receive it
// from here.
void TutorialController_Old::SetCurrentPlayerMoveSpeed(float value) {
    if (PlayerMoveController* controller =
            TutorialSceneAccess::CurrentMoveController(*this, "set its speed"))
        controller->SetCurrentMoveSpeed(value);
}

// The state is fixed at Move, whereas TutorialPlayerController::SetCurrentPlayerState takes the
// state from its caller.
void TutorialController_Old::SetCurrentPlayerStateAsMove() {
    if (PlayerMoveController* controller =
            TutorialSceneAccess::CurrentMoveController(*this, "set it running"))
        controller->SetCurrentState(PlayerMoveController::States::Move);
}

// The index counts in _tutorialSpawnPositionList, a list apart from the one
// SetCurrentPlayerTransform uses, so the same number can mean two different places in the two
// operations.
void TutorialController_Old::SetSpawnPointPosition(int positionIndex) {
    if (const engine::Transform* target = TutorialSceneAccess::Element(
            _tutorialSpawnPositionList, positionIndex, *this, "_tutorialSpawnPositionList"))
        TutorialSceneAccess::MoveSpawnPoint(*this, _spawnPoint.Get(), *target);
}

// The spawn point is not passed along, so a step that wants the character and its spawn point
// moved must call SetSpawnPointPosition as well.
void TutorialController_Old::SetCurrentPlayerTransform(int transformIndex) {
    if (const engine::Transform* target = TutorialSceneAccess::Element(
            _tutorialPlayerTransformList, transformIndex, *this, "_tutorialPlayerTransformList"))
        TutorialSceneAccess::PlaceCurrentPlayer(*this, *target, _teleportFX.Get());
}

void TutorialController_Old::SetDragDistance(float value) {
    TutorialSceneAccess::SetDragDistance(*this, value);
}

void TutorialController_Old::TutorialCompleted() {
    // Stored first, so the mark is in place before the main menu is asked for.
    TutorialSceneAccess::StoreTutorialPlayed();
    engine::SceneManager::LoadScene(TutorialNames::MainMenuScene);
}

void TutorialController_Old::Reflect(engine::TypeBuilder<TutorialController_Old>& t) {
    t.Field("_spawnPoint", &TutorialController_Old::_spawnPoint);
    t.Field("_tutorialUIAnimator", &TutorialController_Old::_tutorialUIAnimator);
    t.Field("_tileAnimator", &TutorialController_Old::_tileAnimator);
    t.Field("_teleportFX", &TutorialController_Old::_teleportFX);
    t.Field("_tutorialObjectList", &TutorialController_Old::_tutorialObjectList);
    t.Field("_tutorialSpawnPositionList", &TutorialController_Old::_tutorialSpawnPositionList);
    t.Field("_tutorialPlayerTransformList", &TutorialController_Old::_tutorialPlayerTransformList);
    t.Field("_succeedSFX", &TutorialController_Old::_succeedSFX);
    t.Operation("PressNextPanel", &TutorialController_Old::PressNextPanel);
    t.Operation("NextTilePhase", &TutorialController_Old::NextTilePhase);
    t.Operation("SpawnSucceedSFX", &TutorialController_Old::SpawnSucceedSFX);
    // The on and off pair is registered in place of the private two-argument setter, so each
    // operation here takes at most one argument.
    t.Operation("ActiveTutorialObject", &TutorialController_Old::ActiveTutorialObject);
    t.Operation("DeactiveTutorialObject", &TutorialController_Old::DeactiveTutorialObject);
    t.Operation("SetCurrentPlayerMoveSpeed", &TutorialController_Old::SetCurrentPlayerMoveSpeed);
    t.Operation("SetCurrentPlayerStateAsMove",
                &TutorialController_Old::SetCurrentPlayerStateAsMove);
    t.Operation("SetSpawnPointPosition", &TutorialController_Old::SetSpawnPointPosition);
    t.Operation("SetCurrentPlayerTransform", &TutorialController_Old::SetCurrentPlayerTransform);
    t.Operation("SetDragDistance", &TutorialController_Old::SetDragDistance);
    t.Operation("TutorialCompleted", &TutorialController_Old::TutorialCompleted);
}

ENGINE_REGISTER_COMPONENT(TutorialController_Old);

}  // namespace Quillon::Dunmere
