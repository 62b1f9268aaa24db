// The world's record of one Rigidbody2D: its Box2D body, the colliders on it,
// the move asked for the next step and the pose last written to the transform.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Rigidbody2D;
}

namespace engine::detail {

struct ColliderProxy;

struct BodyProxy {
    Rigidbody2D* Owner = nullptr;
    b2Body* Body = nullptr;
    std::vector<ColliderProxy*> Colliders;

    bool HasMoveTarget = false;
    b2Vec2 MoveTarget{0, 0};
    bool HasMoveAngle = false;
    float MoveAngle = 0;  // radians
    bool MoveVelocitySet = false;
    bool MoveSpinSet = false;

    // Read back from the transform after writing it, so a later difference
    // means code moved the transform.
    Vector2 SyncedPosition;
    float SyncedAngle = 0;  // degrees
};

}  // namespace engine::detail
