/*
 * Ends a ground charge on the frame the finger is lifted, by way of either a jump or a cancel.
 * Both ways change the controller's state first, then emit their effect, and meet again where the
 * charge effect is removed.
 */
#include "game/player/PlayerChargeState.h"

#include "engine/core/Log.h"
#include "game/contracts/IUIGameMenuManager.h"
#include "game/player/PlayerEffectManager.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

using States = PlayerMoveController::States;

void PlayerChargeState::FrameTick(PlayerMoveController& controller) {
    const PlayerInput& input = controller.Input();
    if (!input.released) return;
    // The drag counts only at the moment of release; a drag while the finger is still down leaves
    // the charge running.
    if (input.drag) {
        Cancel(controller);
    } else {
        controller.SetCurrentState(States::Jump);
        if (PlayerEffectManager* effects = Effects()) effects->EmitJumpEffect();
    }
    if (PlayerEffectManager* effects = Effects()) effects->DestroyChargeEffect();
}

void PlayerChargeState::Cancel(PlayerMoveController& controller) {
    // Idle's entry drops the charged force.
    controller.SetCurrentState(States::Idle);
    if (PlayerEffectManager* effects = Effects()) effects->EmitCancelEffect();
    if (IUIGameMenuManager* menus = IUIGameMenuManager::Current()) {
        menus->CreateFlagMenu();
    } else {
        engine::Debug::LogError(
            "PlayerChargeState: no UIGameMenuManager in the scene to open the flag menu");
    }
    // Comes last, so listeners run after the change to Idle has been requested and the flag menu
    // asked for.
    StateChargeToIdleAction.Invoke();
}

void PlayerChargeState::Reflect(engine::TypeBuilder<PlayerChargeState>& t) {
    t.Base<PlayerChargingState>();
}

ENGINE_REGISTER_COMPONENT(PlayerChargeState);

}  // namespace Quillon::Dunmere
