// The mid-air charge, the double jump: holds the player still in the air
// while the force charges, and always jumps on release.
#pragma once

#include "game/player/PlayerChargingState.h"

namespace Quillon::Dunmere {

class PlayerFloatingChargeState : public PlayerChargingState {
public:
    PlayerFloatingChargeState() { _chargeRate = 20.0f; }

    static void Reflect(engine::TypeBuilder<PlayerFloatingChargeState>& t);

protected:
    void FrameTick(PlayerMoveController& controller) override;
};

}  // namespace Quillon::Dunmere
