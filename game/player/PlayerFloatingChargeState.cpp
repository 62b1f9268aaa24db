#include "game/player/PlayerFloatingChargeState.h"

#include "game/player/PlayerEffectManager.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

void PlayerFloatingChargeState::FrameTick(PlayerMoveController& controller) {
    // A drag does not cancel in the air: there is no surface to plant a flag on.
    if (!controller.Input().released) return;
    controller.SetCurrentState(PlayerMoveController::States::Jump);
    if (PlayerEffectManager* effects = Effects()) {
        effects->DestroyChargeEffect();
        effects->EmitFloatingJumpEffect();
    }
}

void PlayerFloatingChargeState::Reflect(engine::TypeBuilder<PlayerFloatingChargeState>& t) {
    t.Base<PlayerChargingState>();
}

ENGINE_REGISTER_COMPONENT(PlayerFloatingChargeState);

}  // namespace Quillon::Dunmere
