// The player's front for the rest of the game: announces death, handles the
// goal, and exposes the current state and the effect and sound managers.
#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

class PlayerEffectManager;
class PlayerSoundEffectManager;

class PlayerInfoManager : public engine::Component {
public:
    // Invoked when the player dies; the level controller respawns, the
    // player's own destroy controller removes it.
    engine::Action<> PlayerDeadAction;

    PlayerEffectManager* EffectManager() const { return _effectManager.Get(); }
    PlayerSoundEffectManager* SFXManager() const { return _sfxManager.Get(); }
    PlayerMoveController* MoveController() const { return _moveController.Get(); }
    // Dead when the controller is missing, which no living player is.
    PlayerMoveController::States CurrentState() const;

    void PlayerDead();
    // The same death, with its burst shown at `place` instead of at the
    // player: a player that left the screen dies where the player saw it go.
    void PlayerDeadAt(engine::Vector2 place);
    void PlayerAtGoal();

    static void Reflect(engine::TypeBuilder<PlayerInfoManager>& t);

private:
    void Die(engine::Vector2 place);

    engine::Ref<PlayerEffectManager> _effectManager;
    engine::Ref<PlayerSoundEffectManager> _sfxManager;
    engine::Ref<PlayerMoveController> _moveController;
};

}  // namespace Quillon::Dunmere
