/*
 * Turns nearby colliders into one signed angle. GetRotateAngle asks GetNormal for a direction,
 * which casts growing circles around the player's root until one hits something on _scanLayer, and
 * AngleOfNormal converts that direction to degrees. No result is kept between calls, so the angle
 * reflects the colliders at the moment of the call. Start reports a bad setup but does not stop
 * the scans, which have fallbacks of their own.
 */
#include "game/player/PlayerGroundNormalScanner.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

namespace {
// The level area the first-activation check looks at: a portrait level around the origin.
constexpr engine::Vector2 kLevelCheckSize{18.0f, 32.0f};
}  // namespace

// The dot product gives the size of the angle and the cross product its side. For (-1, 0), a wall
// to the right, the dot is 0 and the cross 1, giving 90; for (1, 0) the cross is -1, giving -90.
// The clamp keeps a dot rounded just past 1 from making Acos return NaN.
float PlayerGroundNormalScanner::AngleOfNormal(engine::Vector2 n) {
    engine::Vector2 up{0, 1};
    float unsignedAngle =
        engine::Mathf::Acos(engine::Mathf::Clamp(engine::Vector2::Dot(up, n), -1.0f, 1.0f)) *
        engine::Rad2Deg;
    float cross = up.x * n.y - up.y * n.x;
    // Rounding noise on a ceiling's normal must not flip it to -180.
    return cross < -1e-6f ? -unsignedAngle : unsignedAngle;
}

float PlayerGroundNormalScanner::GetRotateAngle() const {
    engine::Vector2 n = GetNormal();
    // A floor and a ceiling at equal reach, (0, 1) and (0, -1), add up to no direction, so there
    // is no angle to compute.
    if (n.sqrMagnitude() < 1e-10f) {
        PlayerMoveController* controller = _moveController.Get();
        return controller ? controller->CurrentAngle() : 0.0f;
    }
    return AngleOfNormal(n);
}

engine::Vector2 PlayerGroundNormalScanner::GetNormal() const {
    // A radius that never grows would scan the same empty circle forever.
    float increase = _radiusIncrease > 0 ? _radiusIncrease : _maxScanRadius;
    // With the defaults the radii run 0.55, 0.80, 1.05 and so on. With the fallback increase of
    // 36.8 the second radius would be 37.35, past the limit, so the loop ends after one scan.
    for (float r = _scanRadius; r <= _maxScanRadius; r += increase) {
        std::vector<engine::RaycastHit2D> hits = GetRaycastHitList(r);
        if (hits.empty()) continue;
        engine::Vector2 sum;
        for (const engine::RaycastHit2D& hit : hits) sum += hit.Normal;
        return sum.Normalized();
    }
    return engine::Vector2::up();
}

std::vector<engine::RaycastHit2D> PlayerGroundNormalScanner::GetRaycastHitList(float radius) const {
    // A cast of zero length along a zero direction acts as an overlap test at the centre.
    return engine::Physics2D::CircleCastAll(ScanCentre(), radius, engine::Vector2::zero(), 0.0f,
                                            _scanLayer.Value);
}

engine::Vector2 PlayerGroundNormalScanner::ScanCentre() const {
    PlayerMoveController* controller = _moveController.Get();
    engine::Transform* root = controller ? controller->Root() : &transform();
    return root->position();
}

void PlayerGroundNormalScanner::Start() {
    if (!_moveController)
        engine::Debug::LogError(engine::Format(
            "PlayerGroundNormalScanner on '{}' has no _moveController; scanning around itself",
            name()));
    if (_radiusIncrease <= 0)
        engine::Debug::LogError(engine::Format(
            "PlayerGroundNormalScanner on '{}': _radiusIncrease {} does not grow the scan", name(),
            _radiusIncrease));
    auto found = engine::Physics2D::BoxCastAll(engine::Vector2::zero(), kLevelCheckSize, 0.0f,
                                               engine::Vector2::zero(), 0.0f, _scanLayer.Value);
    if (found.empty()) engine::Debug::LogError("there are no collider in this scene");
}

void PlayerGroundNormalScanner::Reflect(engine::TypeBuilder<PlayerGroundNormalScanner>& t) {
    t.Field("_moveController", &PlayerGroundNormalScanner::_moveController);
    t.Field("_scanLayer", &PlayerGroundNormalScanner::_scanLayer);
    t.Field("_scanRadius", &PlayerGroundNormalScanner::_scanRadius);
    t.Field("_radiusIncrease", &PlayerGroundNormalScanner::_radiusIncrease);
    t.Field("_maxScanRadius", &PlayerGroundNormalScanner::_maxScanRadius);
}

ENGINE_REGISTER_COMPONENT(PlayerGroundNormalScanner);

}  // namespace Quillon::Dunmere
