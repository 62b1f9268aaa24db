// Entered at the goal: all motion stops and nothing in the player leaves it.
#pragma once

#include "game/player/PlayerStateComponent.h"

namespace Quillon::Dunmere {

class PlayerFreezeState : public PlayerStateComponent {
public:
    static void Reflect(engine::TypeBuilder<PlayerFreezeState>& t);

protected:
    void EnterState(PlayerMoveController& controller) override;
};

}  // namespace Quillon::Dunmere
