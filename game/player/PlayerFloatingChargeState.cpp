#include "game/player/PlayerFloatingChargeState.h"

#include "game/input/InputManager.h"
#include "game/player/PlayerEffectManager.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

void PlayerFloatingChargeState::FrameTick(PlayerMoveController& controller) {
    // A drag does not cancel in the air: there is no surface to plant a flag on.
    const InputManager* input = InputManager::Instance();
    if (!input || !input->ClickPanelUp()) return;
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
