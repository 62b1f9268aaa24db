// What the ground charge and the mid-air charge share: the entry that snaps
// the angle to an axis and starts the force at its minimum, the charging in
// each physics step, and the pinned position while the finger is held.
#pragma once

#include "game/player/PlayerStateComponent.h"

namespace Quillon::Dunmere {

class PlayerInfoManager;
class PlayerEffectManager;

class PlayerChargingState : public PlayerStateComponent {
public:
    // The nearest axis of an angle, judged by its absolute value without wrapping:
    // above 135 gives 180, below 45 gives 0, between them +-90 by the sign.
    static float SnapToAxis(float angle);

    static void Reflect(engine::TypeBuilder<PlayerChargingState>& t);

protected:
    void EnterState(PlayerMoveController& controller) override;
    void PhysicsTick(PlayerMoveController& controller) override;
    engine::Vector2 NextVelocity(PlayerMoveController& controller) override;

    PlayerEffectManager* Effects() const;

    engine::Ref<PlayerInfoManager> _playerInfo;
    float _chargeRate = 13.0f;

private:
    void ClampAngle(PlayerMoveController& controller);
    engine::Vector2 AddGravity(engine::Vector2 referencePosition) const;
};

}  // namespace Quillon::Dunmere
