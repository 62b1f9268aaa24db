/*
 * Implements the shared charge: entry prepares force, angle and effects, each physics step adds
 * force, and the velocity stays zero throughout. Force and angle are kept by the move controller,
 * not here, so they remain available to the state that follows. Effects and sounds are reached
 * through _playerInfo and skipped when it or the manager is absent.
 */
#include "game/player/PlayerChargingState.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/player/PlayerEffectManager.h"
#include "game/player/PlayerInfoManager.h"
#include "game/player/PlayerMoveController.h"
#include "game/player/PlayerSoundEffectManager.h"

namespace Quillon::Dunmere {

// Exactly 45 and 135 count as sideways: -45 gives -90 and 135 gives 90. The far side has one sign
// only, so -170 also gives 180.
float PlayerChargingState::SnapToAxis(float angle) {
    float a = std::fabs(angle);
    if (a > 135.0f) return 180.0f;
    if (a < 45.0f) return 0.0f;
    return angle > 0 ? 90.0f : -90.0f;
}

PlayerEffectManager* PlayerChargingState::Effects() const {
    PlayerInfoManager* info = _playerInfo.Get();
    return info ? info->EffectManager() : nullptr;
}

void PlayerChargingState::EnterState(PlayerMoveController& controller) {
    // A force of 0 on arrival is lifted to the minimum.
    controller.IncreaseJumpForce(0);
    ClampAngle(controller);
    if (PlayerEffectManager* effects = Effects()) effects->EmitChargeEffect();
    PlayerInfoManager* info = _playerInfo.Get();
    if (PlayerSoundEffectManager* sounds = info ? info->SFXManager() : nullptr)
        sounds->EmitChargeSFX();
}

void PlayerChargingState::ClampAngle(PlayerMoveController& controller) {
    // The jump that follows, and its gravity, line up with a world axis.
    controller.SetRotateAngle(SnapToAxis(controller.CurrentAngle()));
}

void PlayerChargingState::PhysicsTick(PlayerMoveController& controller) {
    // Scaled by the step length, so the rate is per second: at the default 13, a step of 0.02
    // seconds asks for 0.26.
    controller.IncreaseJumpForce(_chargeRate * engine::Time::fixedDeltaTime());
}

engine::Vector2 PlayerChargingState::NextVelocity(PlayerMoveController&) {
    return AddGravity({});
}

engine::Vector2 PlayerChargingState::AddGravity(engine::Vector2) const {
    // Pinned where the charge began: no push toward the surface, no fall.
    return {0, 0};
}

void PlayerChargingState::Reflect(engine::TypeBuilder<PlayerChargingState>& t) {
    t.Base<PlayerStateComponent>();
    t.Field("_playerInfo", &PlayerChargingState::_playerInfo);
    t.Field("_chargeRate", &PlayerChargingState::_chargeRate);
}

ENGINE_REGISTER_NAMED(PlayerChargingState, "PlayerChargingState", Component);

}  // namespace Quillon::Dunmere
