// One point of a touching contact, as the receiving object sees it.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct ContactPoint2D {
    Vector2 Point;
    Vector2 Normal;        // from the other collider toward the receiver
    float Separation = 0;  // negative while the shapes overlap
};

}  // namespace engine
