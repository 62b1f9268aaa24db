#include "game/player/PlayerSpriteTransformer.h"

#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/PlayerJumpState.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

namespace {
// The sprite sits on the surface: its centre half its height up the player's local
// y, so a squash (a charge, a landing) makes it lower and wider, never lifts it off.
constexpr float kHalfHeight = 0.5f;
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

float PlayerSpriteTransformer::DrawnAngle() const {
    const engine::Transform* root = _spriteRootTransform.Get();
    return root ? root->eulerAngles().z : 0.0f;
}

float PlayerSpriteTransformer::DrawnScaleX() const {
    const engine::Transform* sprite = _spriteTransform.Get();
    return sprite ? sprite->localScale().x : 1.0f;
}

void PlayerSpriteTransformer::Update() {
    const PlayerMoveController* controller = _moveController.Get();
    if (!controller) return;
    float t = engine::Mathf::Clamp01(_rate * engine::Time::deltaTime());
    Turn(*controller, t);
    FollowLanding(*controller, engine::Time::deltaTime());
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

float PlayerSpriteTransformer::LandingSquashFor(float speed) const {
    const float range = _hardLandingSpeed - _softLandingSpeed;
    const float hardness =
        range > 0 ? (speed - _softLandingSpeed) / range : (speed > _softLandingSpeed ? 1.0f : 0.0f);
    return _landingSquash * engine::Mathf::Clamp01(hardness);
}

// A landing out of a jump flattens the sprite at once by how hard it met the
// surface, and the flattening runs out over _landingSquashTime. The sprite is a
// child of the turned root, so the squash lies along the new surface's normal.
void PlayerSpriteTransformer::FollowLanding(const PlayerMoveController& controller,
                                            float deltaTime) {
    const auto state = controller.CurrentState();
    const int previous = std::exchange(_lastState, static_cast<int>(state));
    if (state == PlayerMoveController::States::Landing &&
        previous == static_cast<int>(PlayerMoveController::States::Jump)) {
        const PlayerJumpState* jump = _jumpState.Get();
        _landingSquashPeak = jump ? LandingSquashFor(jump->LandingSpeed()) : 0.0f;
        _landingSquashAge = 0;
    } else {
        _landingSquashAge += deltaTime;
    }
    const float left =
        _landingSquashTime > 0 ? 1.0f - _landingSquashAge / _landingSquashTime : 0.0f;
    _currentLandingSquash = _landingSquashPeak * engine::Mathf::Clamp01(left);
}

void PlayerSpriteTransformer::Squash(const PlayerMoveController& controller, float t) {
    engine::Transform* sprite = _spriteTransform.Get();
    if (!sprite) return;
    PlayerMoveController::States state = controller.CurrentState();
    bool charging = state == PlayerMoveController::States::Charge ||
                    state == PlayerMoveController::States::FloatingCharge;
    engine::Vector3 scale = sprite->localScale();
    // The landing's flattening multiplies whichever shape the state asks for, so a
    // charge begun right after a landing squashes on from it instead of fighting it.
    const float landing = _currentLandingSquash;
    const float width = (charging ? _spriteChargeScaleX : _spriteOriginalScaleX) * (1 + landing);
    const float height = (charging ? kChargeScaleY : 1.0f) * (1 - landing);
    const engine::Vector3 targetScale{width, height, scale.z};
    const engine::Vector3 targetPosition{0, kHalfHeight * height, 0};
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
    t.Field("_jumpState", &PlayerSpriteTransformer::_jumpState);
    t.Field("_landingSquash", &PlayerSpriteTransformer::_landingSquash);
    t.Field("_softLandingSpeed", &PlayerSpriteTransformer::_softLandingSpeed);
    t.Field("_hardLandingSpeed", &PlayerSpriteTransformer::_hardLandingSpeed);
    t.Field("_landingSquashTime", &PlayerSpriteTransformer::_landingSquashTime);
    t.Operation("SetRotationZ", &PlayerSpriteTransformer::SetRotationZ);
    t.Operation("SetLocalScaleX", &PlayerSpriteTransformer::SetLocalScaleX);
}

ENGINE_REGISTER_COMPONENT(PlayerSpriteTransformer);

}  // namespace Quillon::Dunmere
