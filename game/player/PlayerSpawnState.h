// The first state of every new player: it settles gently toward the surface
// below for a fixed time and then hands over to Idle.
#pragma once

#include "engine/core/Sequence.h"
#include "game/player/PlayerStateComponent.h"

namespace Quillon::Dunmere {

class PlayerSpawnState : public PlayerStateComponent {
public:
    static void Reflect(engine::TypeBuilder<PlayerSpawnState>& t);

protected:
    void EnterState(PlayerMoveController& controller) override;
    engine::Vector2 NextVelocity(PlayerMoveController& controller) override;

private:
    engine::Vector2 AddGravity(engine::Vector2 referencePosition) const;
    engine::Sequence TransferToIdleState();

    float _spawnTime = 1.0f;
};

}  // namespace Quillon::Dunmere
