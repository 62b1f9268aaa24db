/*
 * Spawns the player's visual effects from templates, turned to the angle the player currently
 * stands at. The emitters funnel through EmitAt, which is where an empty slot is let pass. The
 * charge effect's instance is remembered, because it has to be removed when the charge ends and
 * not when the effect itself is done.
 */
#include "game/player/PlayerEffectManager.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

void PlayerEffectManager::Start() {
    // An empty effect slot is a choice of the template: that action shows nothing.
    if (!_playerMoveController)
        engine::Debug::LogError(
            engine::Format("PlayerEffectManager on '{}' has no _playerMoveController", name()));
}

engine::GameObject* PlayerEffectManager::Emit(const engine::Ref<engine::Template>& effect,
                                              bool followPlayer) {
    // A following effect becomes a child of this transform and moves with the player; otherwise it
    // has no parent and stays where it was born.
    return EmitAt(effect, transform().position(), followPlayer ? &transform() : nullptr);
}

engine::GameObject* PlayerEffectManager::EmitAt(const engine::Ref<engine::Template>& effect,
                                                const engine::Vector3& position,
                                                engine::Transform* parent) {
    const engine::Template* original = effect.Get();
    // An empty slot yields null, which callers may store or ignore.
    if (!original) return nullptr;
    const PlayerMoveController* controller = _playerMoveController.Get();
    // Without a controller the effect is still shown, unrotated.
    float angle = controller ? controller->CurrentAngle() : 0.0f;
    return engine::Instantiate(*original, position, {0, 0, angle}, parent);
}

void PlayerEffectManager::EmitDeadEffectAt(engine::Vector2 place) {
    // The place is two-dimensional, so the depth comes from this object. There is no parent, as
    // the spot may lie away from the player.
    EmitAt(_deadEffect, {place.x, place.y, transform().position().z}, nullptr);
}

void PlayerEffectManager::EmitFloatingJumpEffect() {
    // The burst stays at the point of take-off while the trail travels with the player.
    Emit(_floatingJumpEffect, false);
    Emit(_floatingTrailEffect, true);
}

void PlayerEffectManager::EmitChargeEffect() {
    // A charge entered again without a release must not leave the old glow behind.
    DestroyChargeEffect();
    // Holds null when the template has no charge effect, and DestroyChargeEffect then has nothing
    // to destroy.
    _currentChargeEffect = Emit(_chargeEffect, true);
}

void PlayerEffectManager::DestroyChargeEffect() {
    if (engine::GameObject* effect = _currentChargeEffect.Get()) engine::Destroy(effect);
    // Forgetting the instance makes a repeated call harmless: EmitChargeEffect calls this before
    // each new glow, and PlayerChargeState on each release.
    _currentChargeEffect = nullptr;
}

void PlayerEffectManager::Reflect(engine::TypeBuilder<PlayerEffectManager>& t) {
    t.Field("_playerMoveController", &PlayerEffectManager::_playerMoveController);
    t.Field("_landingEffect", &PlayerEffectManager::_landingEffect);
    t.Field("_chargeEffect", &PlayerEffectManager::_chargeEffect);
    t.Field("_jumpEffect", &PlayerEffectManager::_jumpEffect);
    t.Field("_floatingJumpEffect", &PlayerEffectManager::_floatingJumpEffect);
    t.Field("_floatingTrailEffect", &PlayerEffectManager::_floatingTrailEffect);
    t.Field("_gainEffect", &PlayerEffectManager::_gainEffect);
    t.Field("_reverseEffect", &PlayerEffectManager::_reverseEffect);
    t.Field("_cancelEffect", &PlayerEffectManager::_cancelEffect);
    t.Field("_deadEffect", &PlayerEffectManager::_deadEffect);
    t.Operation("EmitGainEffect", &PlayerEffectManager::EmitGainEffect);
}

ENGINE_REGISTER_COMPONENT(PlayerEffectManager);

}  // namespace Quillon::Dunmere
