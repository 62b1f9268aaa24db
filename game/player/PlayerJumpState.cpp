/*
 * Carries a jump from launch to landing. EnterState turns the charged force into _fallSpeed,
 * NextVelocity advances it through FlightStep, and Grounded, subscribed in Start to the collision
 * manager's contacts, ends the flight in Landing. On the way a press can divert into
 * FloatingCharge while the double jump is unspent; landing restores it.
 */
#include "game/player/PlayerJumpState.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/player/PlayerCollisionManager.h"
#include "game/player/PlayerGroundNormalScanner.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

using States = PlayerMoveController::States;

void PlayerJumpState::Start() {
    PlayerStateComponent::Start();
    if (PlayerCollisionManager* contacts = _collisionManager.Get()) {
        contacts->GroundedAction.Add(this, &PlayerJumpState::Grounded);
    } else {
        engine::Debug::LogError(engine::Format(
            "PlayerJumpState on '{}' has no _collisionManager; jumps never land", name()));
    }
}

void PlayerJumpState::EnterState(PlayerMoveController& controller) {
    // The force has to be read before the reset on the next line. A force of 12 becomes a fall
    // speed of -12, which is upward.
    _fallSpeed = LaunchFallSpeed(controller.JumpForce());
    controller.ResetJumpForce();
    // The reverse collider touched last may turn the player again after a jump.
    if (PlayerCollisionManager* contacts = _collisionManager.Get()) contacts->ResetLastObjectID();
}

void PlayerJumpState::FrameTick(PlayerMoveController& controller) {
    if (!controller.Input().pressed || !controller.CanDoubleJump()) return;
    controller.SetCanDoubleJump(false);
    controller.SetCurrentState(States::FloatingCharge);
}

// Has a side effect: a call advances _fallSpeed by one step of gravity, so calling it twice in a
// physics step would make the flight fall too fast.
engine::Vector2 PlayerJumpState::NextVelocity(PlayerMoveController&) {
    return AddGravity(GoForward({}));
}

engine::Vector2 PlayerJumpState::GoForward(engine::Vector2 referencePosition) const {
    const PlayerMoveController* controller = _moveController.Get();
    return {controller ? controller->MoveSpeed() : 0.0f, referencePosition.y};
}

engine::Vector2 PlayerJumpState::AddGravity(engine::Vector2 referencePosition) {
    const PlayerMoveController* controller = _moveController.Get();
    float gravity = controller ? controller->Gravity() : 0.0f;
    return {referencePosition.x,
            FlightStep(_fallSpeed, referencePosition.x, gravity, _maxFallSpeed).y};
}

// With a fall speed of -10, gravity 50 and a step of 0.02 s, the returned y is 10 and the fall
// speed becomes -9. The clamp works on the way up too: at a limit of 22, a launch at 30 rises at
// 30 for one step and at 22 in the next.
engine::Vector2 PlayerJumpState::FlightStep(float& fallSpeed, float moveSpeed, float gravity,
                                            float maxFallSpeed) {
    // The move of this step uses the fall speed from before the update, so the
    // first step rises at the full charged force.
    float before = fallSpeed;
    fallSpeed = engine::Mathf::Clamp(before + gravity * engine::Time::fixedDeltaTime(),
                                     -maxFallSpeed, maxFallSpeed);
    return {moveSpeed, -before};
}

void PlayerJumpState::Grounded() {
    PlayerMoveController* controller = _moveController.Get();
    // The subscription outlives the jump, so contacts that arrive in other states are turned away
    // here.
    if (!_isCurrentState || !controller) return;
    controller->SetCanDoubleJump(true);
    // The flight's velocity in the world, taken while the frame is still the jump's.
    const engine::Vector2 velocity =
        engine::Vector2::Rotate({controller->MoveSpeed(), -_fallSpeed}, controller->CurrentAngle());
    if (const PlayerGroundNormalScanner* scanner = _normalScanner.Get())
        controller->SetCurrentAngle(scanner->GetRotateAngle());
    const engine::Vector2 normal = engine::Vector2::Rotate({0, 1}, controller->CurrentAngle());
    // Running at 5 and falling at 8 in an unturned frame gives (5, -8). Against a floor's normal
    // (0, 1) the landing speed is 8; against a wall to the right, (-1, 0), it is 5. Motion away
    // from the surface counts as 0.
    _landingSpeed = std::max(0.0f, -engine::Vector2::Dot(velocity, normal));
    // Comes last so that the new angle and landing speed are in place when Landing is entered.
    controller->SetCurrentState(States::Landing);
}

void PlayerJumpState::Reflect(engine::TypeBuilder<PlayerJumpState>& t) {
    t.Base<PlayerStateComponent>();
    t.Field("_collisionManager", &PlayerJumpState::_collisionManager);
    t.Field("_normalScanner", &PlayerJumpState::_normalScanner);
    t.Field("_maxFallSpeed", &PlayerJumpState::_maxFallSpeed);
}

ENGINE_REGISTER_COMPONENT(PlayerJumpState);

}  // namespace Quillon::Dunmere
