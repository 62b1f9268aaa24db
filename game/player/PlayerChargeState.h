// The charge on a surface: lifting the finger jumps, or, after a drag,
// cancels into Idle and opens the flag menu.
#pragma once

#include "engine/core/Action.h"
#include "game/player/PlayerChargingState.h"

namespace Quillon::Dunmere {

class PlayerChargeState : public PlayerChargingState {
public:
    // Invoked when a charge is cancelled by a drag.
    engine::Action<> StateChargeToIdleAction;

    static void Reflect(engine::TypeBuilder<PlayerChargeState>& t);

protected:
    void FrameTick(PlayerMoveController& controller) override;

private:
    void Cancel(PlayerMoveController& controller);
};

}  // namespace Quillon::Dunmere
