// Measures which way the surfaces around the player face and turns that into
// the rotate angle that orients the player's local frame: 0 on a floor, 90 on
// a wall to the right, 180 on a ceiling, -90 on a wall to the left.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace Quillon::Dunmere {

class PlayerMoveController;

class PlayerGroundNormalScanner : public engine::Component {
public:
    // Signed degrees from world up to the summed surface normal. A sum of zero
    // length (normals that cancel) keeps the controller's current angle.
    float GetRotateAngle() const;
    // The rotate angle of a unit normal: the sign of -n.x, a zero cross product positive.
    static float AngleOfNormal(engine::Vector2 normal);

    void Start() override;

    static void Reflect(engine::TypeBuilder<PlayerGroundNormalScanner>& t);

private:
    // The normalised sum of the surface normals within the first radius that
    // finds any; world up once the radius passes _maxScanRadius with nothing found.
    engine::Vector2 GetNormal() const;
    std::vector<engine::RaycastHit2D> GetRaycastHitList(float radius) const;
    engine::Vector2 ScanCentre() const;

    engine::Ref<PlayerMoveController> _moveController;
    engine::LayerMask _scanLayer;
    float _scanRadius = 0.55f;
    float _radiusIncrease = 0.25f;
    // The diagonal of an 18 by 32 level: beyond it nothing of the level is left to find.
    float _maxScanRadius = 36.8f;
};

}  // namespace Quillon::Dunmere
