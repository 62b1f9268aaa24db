/*
 * Ramps the run up from rest and keeps it on the surface. Each physics tick updates the shared
 * angle and this state's rate, and the velocity is then built from both the rate and the
 * controller's speed.
 */
#include "game/player/PlayerMoveState.h"

#include "engine/core/Time.h"
#include "game/player/PlayerGroundNormalScanner.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

void PlayerMoveState::EnterState(PlayerMoveController&) {
    // Every run starts from rest, also after a landing.
    _speedRate = 0;
}

void PlayerMoveState::FrameTick(PlayerMoveController& controller) {
    if (controller.Input().held) controller.SetCurrentState(PlayerMoveController::States::Charge);
}

void PlayerMoveState::PhysicsTick(PlayerMoveController& controller) {
    if (const PlayerGroundNormalScanner* scanner = _normalScanner.Get())
        controller.SetRotateAngle(scanner->GetRotateAngle());
    // With the default _accel of 3 and a 0.02 s step the rate grows by 0.06, reaching 1 on the
    // 17th step.
    _speedRate = engine::Mathf::Clamp01(_speedRate + _accel * engine::Time::fixedDeltaTime());
}

// The velocity is local: x runs along the surface, y presses into it. The downward part is
// constant, 1 at gravity 50 and a 0.02 s step, and doesn't build up.
engine::Vector2 PlayerMoveState::NextVelocity(PlayerMoveController& controller) {
    return {controller.MoveSpeed() * _speedRate,
            -(controller.Gravity() * engine::Time::fixedDeltaTime())};
}

void PlayerMoveState::Reflect(engine::TypeBuilder<PlayerMoveState>& t) {
    t.Base<PlayerStateComponent>();
    t.Field("_normalScanner", &PlayerMoveState::_normalScanner);
    t.Field("_accel", &PlayerMoveState::_accel);
}

ENGINE_REGISTER_COMPONENT(PlayerMoveState);

}  // namespace Quillon::Dunmere
