// One collider found by a Physics2D query: where its surface is nearest the
// query, the outward normal there, and how far the query shape travelled.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* Collider = nullptr;
    Vector2 Point;
    Vector2 Normal;      // outward from the collider, toward the query centre
    float Distance = 0;  // 0 when the shape overlaps it where the cast starts
};

}  // namespace engine
