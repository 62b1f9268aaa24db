/*
 * Eases the drawn player toward the state held by the movement controller, once per frame. The
 * root transform takes the rotation, while the sprite transform takes the position and scale, and
 * both use one blend factor made from the frame time. Facing is kept as the sign of the two stored
 * widths, which the squash then uses as its targets. The two setters skip the easing and write a
 * value directly.
 */
#include "game/player/PlayerSpriteTransformer.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

namespace {
// The sprite sits on the surface: its centre half a unit up the player's local y,
// lower and wider while a charge squashes it.
constexpr engine::Vector3 kRestPosition{0, 0.5f, 0};
// Half of kChargeScaleY, as 0.5 is half of the full height 1, so the lower edge stays at y 0 in
// both poses. Change the two constants together or the sprite will sink or float.
constexpr engine::Vector3 kChargePosition{0, 0.4f, 0};
constexpr float kChargeScaleY = 0.8f;
}  // namespace

// Takes effect at once, but the next Update turns on from here toward the controller's angle, so
// the value lasts only if the two agree.
void PlayerSpriteTransformer::SetRotationZ(float value) {
    engine::Transform* root = _spriteRootTransform.Get();
    if (!root) return;
    engine::Vector3 euler = root->eulerAngles();
    root->SetEulerAngles({euler.x, euler.y, value});
}

// The sign counts: a negative width shows the sprite mirrored. Squash eases on from this width
// toward its own target.
void PlayerSpriteTransformer::SetLocalScaleX(float value) {
    engine::Transform* sprite = _spriteTransform.Get();
    if (!sprite) return;
    engine::Vector3 scale = sprite->localScale();
    sprite->SetLocalScale({value, scale.y, scale.z});
}

void PlayerSpriteTransformer::Update() {
    const PlayerMoveController* controller = _moveController.Get();
    if (!controller) return;
    // At 60 frames per second, 14 / 60 closes about 23% of the remaining gap. Frames longer than
    // 1/14 s are held at 1, so they land on the target instead of overshooting.
    float t = engine::Mathf::Clamp01(_rate * engine::Time::deltaTime());
    Turn(*controller, t);
    Squash(*controller, t);
    Face(*controller);
}

void PlayerSpriteTransformer::Turn(const PlayerMoveController& controller, float t) {
    engine::Transform* root = _spriteRootTransform.Get();
    if (!root) return;
    engine::Vector3 euler = root->eulerAngles();
    // Along the shorter arc, so a ceiling at 180 and a wall at -90 meet through 225.
    float delta = engine::Mathf::WrapAngle(controller.CurrentAngle() - euler.z);
    // From 180 toward -90 the raw difference of -270 wraps to 90, so a factor of 0.5 gives 225.
    root->SetEulerAngles({euler.x, euler.y, euler.z + delta * t});
}

void PlayerSpriteTransformer::Squash(const PlayerMoveController& controller, float t) {
    engine::Transform* sprite = _spriteTransform.Get();
    if (!sprite) return;
    PlayerMoveController::States state = controller.CurrentState();
    bool charging = state == PlayerMoveController::States::Charge ||
                    state == PlayerMoveController::States::FloatingCharge;
    engine::Vector3 scale = sprite->localScale();
    engine::Vector3 targetPosition = charging ? kChargePosition : kRestPosition;
    // Both targets reuse the current z scale, so the blend leaves it unchanged.
    engine::Vector3 targetScale = charging
                                      ? engine::Vector3{_spriteChargeScaleX, kChargeScaleY, scale.z}
                                      : engine::Vector3{_spriteOriginalScaleX, 1.0f, scale.z};
    sprite->SetLocalPosition(engine::Vector3::Lerp(sprite->localPosition(), targetPosition, t));
    sprite->SetLocalScale(engine::Vector3::Lerp(scale, targetScale, t));
}

void PlayerSpriteTransformer::Face(const PlayerMoveController& controller) {
    // The new sign shows from the next squash on, so a reversal mirrors the
    // sprite gradually through zero width.
    float sign = controller.Reverse() ? -1.0f : 1.0f;
    // The absolute value makes this safe to repeat every frame: while reversed, 1 becomes -1 and
    // stays -1, where a plain multiplication would flip it back on the next frame.
    _spriteOriginalScaleX = sign * std::fabs(_spriteOriginalScaleX);
    _spriteChargeScaleX = sign * std::fabs(_spriteChargeScaleX);
}

void PlayerSpriteTransformer::Reflect(engine::TypeBuilder<PlayerSpriteTransformer>& t) {
    t.Field("_moveController", &PlayerSpriteTransformer::_moveController);
    t.Field("_spriteRootTransform", &PlayerSpriteTransformer::_spriteRootTransform);
    t.Field("_spriteTransform", &PlayerSpriteTransformer::_spriteTransform);
    t.Field("_sprite", &PlayerSpriteTransformer::_sprite);
    t.Field("_spriteOriginalScaleX", &PlayerSpriteTransformer::_spriteOriginalScaleX);
    t.Field("_spriteChargeScaleX", &PlayerSpriteTransformer::_spriteChargeScaleX);
    t.Field("_rate", &PlayerSpriteTransformer::_rate);
    t.Operation("SetRotationZ", &PlayerSpriteTransformer::SetRotationZ);
    t.Operation("SetLocalScaleX", &PlayerSpriteTransformer::SetLocalScaleX);
}

ENGINE_REGISTER_COMPONENT(PlayerSpriteTransformer);

}  // namespace Quillon::Dunmere
