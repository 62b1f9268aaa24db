/*
 * Applies the tutorial's step actions to the current character: riding a tile, locking the double
 * jump, changing state or speed, and moving it or its spawn point. State, speed and position act
 * once, on the character of the moment. The double jump lock is remembered instead and applied
 * again at each spawn, through the callback Start adds to GameCore. A tile ride is a component
 * added to the character, with its handle kept so that a later step can end it.
 */
#include "game/tutorial/TutorialPlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/level/GameCore.h"
#include "game/tutorial/TutorialRigidbodySyncTargetMovement.h"
#include "game/tutorial/TutorialSceneAccess.h"

namespace Quillon::Dunmere {

using States = PlayerMoveController::States;

void TutorialPlayerController::SyncPlayerMovementWithTile(int tileIndex) {
    engine::Transform* tile =
        TutorialSceneAccess::Element(_tileReferenceList, tileIndex, *this, "_tileReferenceList");
    // The character is looked up only once the tile is found, so nothing is added to it for an
    // index without a tile.
    PlayerMoveController* controller =
        tile ? TutorialSceneAccess::CurrentMoveController(*this, "ride a tile") : nullptr;
    if (!controller) return;
    auto* rider = controller->gameObject().AddComponent<TutorialRigidbodySyncTargetMovement>();
    rider->SetRigidBody(controller->PlayerRigidbody());
    rider->SetTarget(tile);
    // The handle holds one rider, so end a ride with DestroyCurrentSyncController before starting
    // another on the same character.
    _currentSyncController = rider;
}

void TutorialPlayerController::DestroyCurrentSyncController() {
    if (TutorialRigidbodySyncTargetMovement* rider = _currentSyncController.Get())
        engine::Destroy(rider);
    // Cleared so that a second call finds no rider and does nothing.
    _currentSyncController = nullptr;
}

void TutorialPlayerController::Start() {
    // GameCore must exist by now: without it no callback is added, and a lock then reaches only
    // the character present when it is set.
    if (GameCore* core = GameCore::Instance())
        core->SpawnPlayerAction.Add(this, &TutorialPlayerController::ApplyDoubleJumpLock);
}

// Between a character's removal and the next spawn there is no one to lock;
// the wish is kept and the next character gets it.
void TutorialPlayerController::SetDoubleJumpLock(bool locked) {
    _doubleJumpLockWanted = locked;
    // Set by lock and unlock alike and not cleared in this code, so after the first request each
    // spawn gets the latest wish. A lock asked for with no character present is kept as true, and
    // the next spawn passes true to the new controller.
    _doubleJumpLockSet = true;
    ApplyDoubleJumpLock();
}

void TutorialPlayerController::ApplyDoubleJumpLock() {
    // Until a step asks for either, characters keep their own setting; _doubleJumpLockWanted alone
    // could not tell an unlock from no request.
    if (!_doubleJumpLockSet) return;
    const GameCore* core = GameCore::Instance();
    engine::GameObject* player = core ? core->CurrentPlayer() : nullptr;
    // Waiting for a spawn is normal here, so this returns quietly before the lookup below.
    if (!player) return;
    if (PlayerMoveController* controller = TutorialSceneAccess::CurrentMoveController(
            *this, _doubleJumpLockWanted ? "lock the double jump" : "unlock the double jump"))
        controller->SetDoubleJumpLock(_doubleJumpLockWanted);
}

void TutorialPlayerController::SetCurrentPlayerState(States playerState) {
    // A number from the step data that names no state is refused, with its
    // line, by the controller itself.
    if (PlayerMoveController* controller =
            TutorialSceneAccess::CurrentMoveController(*this, "set its state"))
        controller->SetCurrentState(playerState);
}

// Unlike the double jump lock, the speed is not remembered, so a character spawned later does not
// get it from here.
void TutorialPlayerController::SetCurrentPlayerMoveSpeed(float value) {
    if (PlayerMoveController* controller =
            TutorialSceneAccess::CurrentMoveController(*this, "set its speed"))
        controller->SetCurrentMoveSpeed(value);
}

void TutorialPlayerController::SetCurrentPlayerPosition(int index) {
    if (const engine::Transform* target =
            TutorialSceneAccess::Element(_playerPositionList, index, *this, "_playerPositionList"))
        TutorialSceneAccess::PlaceCurrentPlayer(*this, *target, _teleportFX.Get());
}

// Indexes _spawnPositionList, while SetCurrentPlayerPosition indexes _playerPositionList, so the
// two lists must be kept in step if a tutorial step uses one number for both.
void TutorialPlayerController::SetSpawnPointPosition(int index) {
    if (const engine::Transform* target =
            TutorialSceneAccess::Element(_spawnPositionList, index, *this, "_spawnPositionList"))
        TutorialSceneAccess::MoveSpawnPoint(*this, _spawnPoint.Get(), *target);
}

// The current rider and the double jump wish are left unregistered: they are run-time state, not
// values set in the scene.
void TutorialPlayerController::Reflect(engine::TypeBuilder<TutorialPlayerController>& t) {
    t.Field("_spawnPoint", &TutorialPlayerController::_spawnPoint);
    t.Field("_spawnPositionList", &TutorialPlayerController::_spawnPositionList);
    t.Field("_playerPositionList", &TutorialPlayerController::_playerPositionList);
    t.Field("_tileReferenceList", &TutorialPlayerController::_tileReferenceList);
    t.Field("_teleportFX", &TutorialPlayerController::_teleportFX);
    t.Operation("SyncPlayerMovementWithTile",
                &TutorialPlayerController::SyncPlayerMovementWithTile);
    t.Operation("DestroyCurrentSyncController",
                &TutorialPlayerController::DestroyCurrentSyncController);
    t.Operation("LockCurrentPlayerDoubleJump",
                &TutorialPlayerController::LockCurrentPlayerDoubleJump);
    t.Operation("UnlockCurrentPlayerDoubleJump",
                &TutorialPlayerController::UnlockCurrentPlayerDoubleJump);
    t.Operation("SetCurrentPlayerState", &TutorialPlayerController::SetCurrentPlayerState);
    t.Operation("SetCurrentPlayerMoveSpeed", &TutorialPlayerController::SetCurrentPlayerMoveSpeed);
    t.Operation("SetCurrentPlayerPosition", &TutorialPlayerController::SetCurrentPlayerPosition);
    t.Operation("SetSpawnPointPosition", &TutorialPlayerController::SetSpawnPointPosition);
}

ENGINE_REGISTER_COMPONENT(TutorialPlayerController);

}  // namespace Quillon::Dunmere
