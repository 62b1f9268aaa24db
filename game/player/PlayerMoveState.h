// The run: speeds up from rest to the controller's speed and follows the
// surface by re-reading the scanned angle in every physics step.
#pragma once

#include "game/player/PlayerStateComponent.h"

namespace Quillon::Dunmere {

class PlayerGroundNormalScanner;

class PlayerMoveState : public PlayerStateComponent {
public:
    float SpeedRate() const { return _speedRate; }

    static void Reflect(engine::TypeBuilder<PlayerMoveState>& t);

protected:
    void EnterState(PlayerMoveController& controller) override;
    void FrameTick(PlayerMoveController& controller) override;
    void PhysicsTick(PlayerMoveController& controller) override;
    engine::Vector2 NextVelocity(PlayerMoveController& controller) override;

private:
    engine::Ref<PlayerGroundNormalScanner> _normalScanner;
    float _accel = 3.0f;
    float _speedRate = 0.0f;
};

}  // namespace Quillon::Dunmere
