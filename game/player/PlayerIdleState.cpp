#include "game/player/PlayerIdleState.h"

#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

void PlayerIdleState::EnterState(PlayerMoveController& controller) {
    controller.ResetJumpForce();
}

void PlayerIdleState::FrameTick(PlayerMoveController& controller) {
    // The press alone does nothing: running starts when the finger is lifted.
    if (controller.Input().released) controller.SetCurrentState(PlayerMoveController::States::Move);
}

void PlayerIdleState::Reflect(engine::TypeBuilder<PlayerIdleState>& t) {
    t.Base<PlayerStateComponent>();
}

ENGINE_REGISTER_COMPONENT(PlayerIdleState);

}  // namespace Quillon::Dunmere
