// Common shape of the player's movement state components: the current-state
// flag, the controller they belong to, and the frame and physics ticks that
// the controller runs for the current state only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "game/player/IPlayerMoveState.h"

namespace Quillon::Dunmere {

class PlayerMoveController;

class PlayerStateComponent : public engine::Component, public IPlayerMoveState {
public:
    void SetAsCurrentState() final;
    engine::Vector2 GetNextPosition() final;
    bool IsCurrentState() const { return _isCurrentState; }

    // Called by the controller; they do nothing unless this state is current.
    void RunFrameTick();
    void RunPhysicsTick();

    void Start() override;

    static void Reflect(engine::TypeBuilder<PlayerStateComponent>& t);

protected:
    // A state whose template left out the controller logs once and stays inert,
    // so these only ever run with a live controller.
    virtual void EnterState(PlayerMoveController&) {}
    virtual void FrameTick(PlayerMoveController&) {}
    virtual void PhysicsTick(PlayerMoveController&) {}
    virtual engine::Vector2 NextVelocity(PlayerMoveController&) { return {}; }

    bool _isCurrentState = false;
    engine::Ref<PlayerMoveController> _moveController;

private:
    void ResetCurrentState() { _isCurrentState = false; }
};

}  // namespace Quillon::Dunmere
