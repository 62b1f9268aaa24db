/*
 * Funnels the player's two endings, death and goal, through one component. Both death calls settle
 * on a place and end in Die, which records the event, shows the burst and then tells the
 * listeners. Reaching the goal freezes the controller, shows the gain effect and hands over to the
 * current game core. A missing reference skips its own step while the others still run.
 */
#include "game/player/PlayerInfoManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/services/UsageEvents.h"
#include "game/contracts/IGameCore.h"
#include "game/player/PlayerEffectManager.h"
#include "game/player/PlayerSoundEffectManager.h"

namespace Quillon::Dunmere {

PlayerMoveController::States PlayerInfoManager::CurrentState() const {
    const PlayerMoveController* controller = _moveController.Get();
    return controller ? controller->CurrentState() : PlayerMoveController::States::Dead;
}

void PlayerInfoManager::PlayerDead() {
    const PlayerEffectManager* effects = _effectManager.Get();
    // Without an effect manager the fallback place goes unused, since Die then has no burst to
    // show.
    engine::Vector3 at = effects ? effects->transform().position() : transform().position();
    Die({at.x, at.y});
}

void PlayerInfoManager::PlayerDeadAt(engine::Vector2 place) {
    Die(place);
}

void PlayerInfoManager::Die(engine::Vector2 place) {
    engine::UsageEvents::Custom("PlayerDead");
    if (PlayerEffectManager* effects = _effectManager.Get()) effects->EmitDeadEffectAt(place);
    // Invoked last because a listener may remove the player, and the burst is spawned through the
    // player's own effect manager.
    PlayerDeadAction.Invoke();
}

void PlayerInfoManager::PlayerAtGoal() {
    // The freeze is requested before the core hears of the goal, so completing the level does not
    // begin with the runner still in play.
    if (PlayerMoveController* controller = _moveController.Get())
        controller->SetCurrentState(PlayerMoveController::States::Freeze);
    if (PlayerEffectManager* effects = _effectManager.Get()) effects->EmitGainEffect();
    if (IGameCore* core = IGameCore::Current()) {
        core->PlayerAtGoal();
    } else {
        engine::Debug::LogError(
            "PlayerInfoManager: no GameCore in the scene to complete the level");
    }
}

void PlayerInfoManager::Reflect(engine::TypeBuilder<PlayerInfoManager>& t) {
    t.Field("_effectManager", &PlayerInfoManager::_effectManager);
    t.Field("_sfxManager", &PlayerInfoManager::_sfxManager);
    t.Field("_moveController", &PlayerInfoManager::_moveController);
    t.Operation("PlayerDead", &PlayerInfoManager::PlayerDead);
    t.Operation("PlayerAtGoal", &PlayerInfoManager::PlayerAtGoal);
}

ENGINE_REGISTER_COMPONENT(PlayerInfoManager);

}  // namespace Quillon::Dunmere
