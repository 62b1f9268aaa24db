// The player waits on the spot for the first tap; lifting the finger starts the run.
#pragma once

#include "game/player/PlayerStateComponent.h"

namespace Quillon::Dunmere {

class PlayerIdleState : public PlayerStateComponent {
public:
    static void Reflect(engine::TypeBuilder<PlayerIdleState>& t);

protected:
    void EnterState(PlayerMoveController& controller) override;
    void FrameTick(PlayerMoveController& controller) override;
};

}  // namespace Quillon::Dunmere
