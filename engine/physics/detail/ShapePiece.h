// One convex part of a collider's shape, mapped into the frame of its body.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine::detail {

// Static colliders use the world's frame. Colliders describe themselves with
// these; the world turns them into fixtures and queries read them directly, so
// both agree on the drawn geometry.
struct ShapePiece {
    enum class Kind { Circle, Polygon, Chain };

    Kind Shape = Kind::Polygon;
    // Circle: the centre. Polygon: convex, counter-clockwise, 3 to 8 points.
    // Chain: the vertices; the solid side is on the right walking forward.
    std::vector<Vector2> Points;
    float Radius = 0;
    bool Loop = false;
};

// Scale and mirroring of a frame matrix, for shapes that keep their form.
float MaxAxisScale(const Matrix2D& m);
bool IsMirrored(const Matrix2D& m);

// Closest corners are merged and a polygon must keep a real area; false (and
// no piece) when the shape collapses. Non-convex or large outlines are split
// into triangles.
bool AppendPolygon(std::vector<Vector2> points, std::vector<ShapePiece>& out);
bool AppendChain(std::vector<Vector2> points, bool loop, std::vector<ShapePiece>& out);

}  // namespace engine::detail
