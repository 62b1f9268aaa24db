/*
 * Counts physics steps after touchdown and hands over to Move once the landing time is exceeded.
 * Until then the velocity has no forward part.
 */
#include "game/player/PlayerLandingState.h"

#include "engine/core/Time.h"
#include "game/player/PlayerEffectManager.h"
#include "game/player/PlayerInfoManager.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

void PlayerLandingState::EnterState(PlayerMoveController&) {
    PlayerInfoManager* info = _playerInfo.Get();
    if (PlayerEffectManager* effects = info ? info->EffectManager() : nullptr)
        effects->EmitLandingEffect();
}

void PlayerLandingState::PhysicsTick(PlayerMoveController& controller) {
    // The test precedes the increment: from 0, with steps of 0.05 and a landing time of 0.12, the
    // fourth tick switches.
    if (_landingTimer > _landingTime) {
        controller.SetCurrentState(PlayerMoveController::States::Move);
        _landingTimer = 0;
    }
    _landingTimer += engine::Time::fixedDeltaTime();
}

engine::Vector2 PlayerLandingState::NextVelocity(PlayerMoveController& controller) {
    // One step's worth of gravity along local down presses the player onto the surface.
    return {0, -(controller.Gravity() * engine::Time::fixedDeltaTime())};
}

void PlayerLandingState::Reflect(engine::TypeBuilder<PlayerLandingState>& t) {
    t.Base<PlayerStateComponent>();
    t.Field("_playerInfo", &PlayerLandingState::_playerInfo);
    t.Field("_landingTime", &PlayerLandingState::_landingTime);
}

ENGINE_REGISTER_COMPONENT(PlayerLandingState);

}  // namespace Quillon::Dunmere
