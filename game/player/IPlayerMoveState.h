// One movement state of the player, as the move controller drives it: entry
// actions, and the local velocity wanted for the coming physics step.
#pragma once

#include "engine/core/Math.h"

namespace Quillon::Dunmere {

class IPlayerMoveState {
public:
    // Entry actions; called by the controller when the state becomes current.
    virtual void SetAsCurrentState() = 0;
    // Despite its name this returns a velocity, not a position: the one wanted
    // for the coming step in the player's local frame (x along the run, y away
    // from the surface). May advance the state's own integration.
    virtual engine::Vector2 GetNextPosition() = 0;

protected:
    virtual ~IPlayerMoveState() = default;
};

}  // namespace Quillon::Dunmere
