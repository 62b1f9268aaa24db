// The airborne state: flies forward at full running speed while its own fall
// speed integrates gravity up to a terminal speed; one press may start the
// mid-air charge, and an honoured ground contact lands on that surface.
#pragma once

#include "game/player/PlayerStateComponent.h"

namespace Quillon::Dunmere {

class PlayerCollisionManager;
class PlayerGroundNormalScanner;

class PlayerJumpState : public PlayerStateComponent {
public:
    // Speed along local -y; negative while rising.
    float FallSpeed() const { return _fallSpeed; }
    float MaxFallSpeed() const { return _maxFallSpeed; }

    // The fall speed a jump leaves the surface with: the charged force, rising.
    static float LaunchFallSpeed(float jumpForce) { return -jumpForce; }
    // One physics step of a flight in the local frame: the velocity the step moves
    // at, from the fall speed before it, which it then advances by the step's
    // gravity up to the terminal speed. The jump flies by it and the jump arc
    // assist predicts by it, so the two cannot drift apart.
    static engine::Vector2 FlightStep(float& fallSpeed, float moveSpeed, float gravity,
                                      float maxFallSpeed);
    // How fast the last landing met its surface, along that surface's normal;
    // only the look of the landing reads it.
    float LandingSpeed() const { return _landingSpeed; }

    void Start() override;

    static void Reflect(engine::TypeBuilder<PlayerJumpState>& t);

protected:
    void EnterState(PlayerMoveController& controller) override;
    void FrameTick(PlayerMoveController& controller) override;
    engine::Vector2 NextVelocity(PlayerMoveController& controller) override;

private:
    void Grounded();
    engine::Vector2 GoForward(engine::Vector2 referencePosition) const;
    engine::Vector2 AddGravity(engine::Vector2 referencePosition);

    engine::Ref<PlayerCollisionManager> _collisionManager;
    engine::Ref<PlayerGroundNormalScanner> _normalScanner;
    float _maxFallSpeed = 22.0f;
    float _fallSpeed = 0.0f;
    float _landingSpeed = 0.0f;
};

}  // namespace Quillon::Dunmere
