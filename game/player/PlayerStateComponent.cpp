/*
 * Gives the movement states their shared entry, tick and velocity calls and guards each one
 * against a missing controller. SetAsCurrentState raises the flag that lets the ticks through, and
 * the controller's change action, subscribed to in Start, lowers it again on every state.
 */
#include "game/player/PlayerStateComponent.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

void PlayerStateComponent::SetAsCurrentState() {
    // Raised before EnterState, so if entering triggers another switch, that switch can still
    // clear this flag.
    _isCurrentState = true;
    if (PlayerMoveController* controller = _moveController.Get()) EnterState(*controller);
}

engine::Vector2 PlayerStateComponent::GetNextPosition() {
    PlayerMoveController* controller = _moveController.Get();
    // Despite the name, the result is the state's velocity; it is zero without a controller, and
    // the current flag is not checked.
    return controller ? NextVelocity(*controller) : engine::Vector2{};
}

void PlayerStateComponent::RunFrameTick() {
    PlayerMoveController* controller = _moveController.Get();
    if (_isCurrentState && controller) FrameTick(*controller);
}

void PlayerStateComponent::RunPhysicsTick() {
    PlayerMoveController* controller = _moveController.Get();
    if (_isCurrentState && controller) PhysicsTick(*controller);
}

void PlayerStateComponent::Start() {
    PlayerMoveController* controller = _moveController.Get();
    if (!controller) {
        engine::Debug::LogError(engine::Format(
            "{} on '{}' has no _moveController; the state stays inert", TypeName(), name()));
        return;
    }
    // Until this has run, a state change does not clear this component's flag.
    controller->ChangeStateAction.Add(this, &PlayerStateComponent::ResetCurrentState);
}

void PlayerStateComponent::Reflect(engine::TypeBuilder<PlayerStateComponent>& t) {
    t.Field("_moveController", &PlayerStateComponent::_moveController);
}

ENGINE_REGISTER_NAMED(PlayerStateComponent, "PlayerStateComponent", Component);

}  // namespace Quillon::Dunmere
