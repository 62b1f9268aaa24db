/*
 * Clears the stored jump force on entry and adds no tick or velocity of its own to the
 * PlayerStateComponent base.
 */
#include "game/player/PlayerFreezeState.h"

#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

void PlayerFreezeState::EnterState(PlayerMoveController& controller) {
    controller.ResetJumpForce();
}

void PlayerFreezeState::Reflect(engine::TypeBuilder<PlayerFreezeState>& t) {
    t.Base<PlayerStateComponent>();
}

ENGINE_REGISTER_COMPONENT(PlayerFreezeState);

}  // namespace Quillon::Dunmere
