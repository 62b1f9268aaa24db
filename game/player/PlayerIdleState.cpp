#include "game/player/PlayerIdleState.h"

#include "game/input/InputManager.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

void PlayerIdleState::EnterState(PlayerMoveController& controller) {
    controller.ResetJumpForce();
}

void PlayerIdleState::FrameTick(PlayerMoveController& controller) {
    // The press alone does nothing: running starts when the finger is lifted.
    const InputManager* input = InputManager::Instance();
    if (input && input->ClickPanelUp())
        controller.SetCurrentState(PlayerMoveController::States::Move);
}

void PlayerIdleState::Reflect(engine::TypeBuilder<PlayerIdleState>& t) {
    t.Base<PlayerStateComponent>();
}

ENGINE_REGISTER_COMPONENT(PlayerIdleState);

}  // namespace Quillon::Dunmere
