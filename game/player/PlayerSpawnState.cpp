/*
 * Holds a new player in a slow, steady descent while a timed sequence started on entry counts
 * down. When the wait ends, the sequence asks the controller for Idle.
 */
#include "game/player/PlayerSpawnState.h"

#include "engine/core/Time.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

void PlayerSpawnState::EnterState(PlayerMoveController&) {
    StartSequence(TransferToIdleState());
}

engine::Sequence PlayerSpawnState::TransferToIdleState() {
    // The controller is fetched only after the wait, so the null check reflects how things stand
    // then, not at entry.
    co_await engine::WaitForSeconds(_spawnTime);
    // Idle follows whatever state was asked for meanwhile.
    if (PlayerMoveController* controller = _moveController.Get())
        controller->SetCurrentState(PlayerMoveController::States::Idle);
}

engine::Vector2 PlayerSpawnState::NextVelocity(PlayerMoveController&) {
    return AddGravity({});
}

engine::Vector2 PlayerSpawnState::AddGravity(engine::Vector2 referencePosition) const {
    const PlayerMoveController* controller = _moveController.Get();
    float gravity = controller ? controller->Gravity() : 0.0f;
    // NextVelocity passes zero, so the result does not build up from step to step: gravity 50 and
    // a 0.02 s step give {0, -1} each time.
    return {referencePosition.x, referencePosition.y - gravity * engine::Time::fixedDeltaTime()};
}

void PlayerSpawnState::Reflect(engine::TypeBuilder<PlayerSpawnState>& t) {
    t.Base<PlayerStateComponent>();
    t.Field("_spawnTime", &PlayerSpawnState::_spawnTime);
}

ENGINE_REGISTER_COMPONENT(PlayerSpawnState);

}  // namespace Quillon::Dunmere
