// The short pause after a jump touches ground; the player is held against the
// new surface until the landing time has passed, then runs again.
#pragma once

#include "game/player/PlayerStateComponent.h"

namespace Quillon::Dunmere {

class PlayerInfoManager;

class PlayerLandingState : public PlayerStateComponent {
public:
    float LandingTimer() const { return _landingTimer; }

    static void Reflect(engine::TypeBuilder<PlayerLandingState>& t);

protected:
    void EnterState(PlayerMoveController& controller) override;
    void PhysicsTick(PlayerMoveController& controller) override;
    engine::Vector2 NextVelocity(PlayerMoveController& controller) override;

private:
    engine::Ref<PlayerInfoManager> _playerInfo;
    float _landingTime = 0.12f;
    // Kept across landings: a landing cut short leaves its time for the next.
    float _landingTimer = 0.0f;
};

}  // namespace Quillon::Dunmere
