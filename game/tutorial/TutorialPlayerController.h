// The steps' hands on the current character: place it, set its state and speed,
// lock its double jump, move the spawn point, let it ride a moving tile.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

class TutorialRigidbodySyncTargetMovement;

class TutorialPlayerController : public engine::Component {
public:
    // The rider added last, while it lasts.
    TutorialRigidbodySyncTargetMovement* CurrentSyncController() const {
        return _currentSyncController.Get();
    }

    void Start() override;

    void SyncPlayerMovementWithTile(int tileIndex);
    void DestroyCurrentSyncController();
    void LockCurrentPlayerDoubleJump() { SetDoubleJumpLock(true); }
    void UnlockCurrentPlayerDoubleJump() { SetDoubleJumpLock(false); }
    void SetCurrentPlayerState(PlayerMoveController::States playerState);
    void SetCurrentPlayerMoveSpeed(float value);
    void SetCurrentPlayerPosition(int index);
    void SetSpawnPointPosition(int index);

    static void Reflect(engine::TypeBuilder<TutorialPlayerController>& t);

private:
    void SetDoubleJumpLock(bool locked);
    void ApplyDoubleJumpLock();

    engine::Ref<engine::Transform> _spawnPoint;
    std::vector<engine::Ref<engine::Transform>> _spawnPositionList;
    std::vector<engine::Ref<engine::Transform>> _playerPositionList;
    std::vector<engine::Ref<engine::Transform>> _tileReferenceList;
    engine::Ref<engine::Template> _teleportFX;
    engine::Ref<TutorialRigidbodySyncTargetMovement> _currentSyncController;
    // The lock the steps asked for last; a character spawned later (a retry, a
    // respawn) gets it too, so a step's rule outlives the character it met.
    bool _doubleJumpLockWanted = false;
    bool _doubleJumpLockSet = false;
};

}  // namespace Quillon::Dunmere
