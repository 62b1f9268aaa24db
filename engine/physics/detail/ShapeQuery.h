// Overlap and sweep tests of a query circle or box against collider records.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/detail/ColliderProxy.h"

namespace engine::detail {

// They read the drawn geometry. A hit's normal is the outward normal of the
// surface at its point nearest the query centre; from inside a polygon it is
// the face the centre is closest to leaving through.
struct QueryShape {
    std::vector<b2Vec2> Points;  // a circle's centre, or a box's corners
    float Radius = 0;
    b2Vec2 Centre{0, 0};
};

struct SurfacePoint {
    b2Vec2 Point{0, 0};
    b2Vec2 Normal{0, 1};
    float Distance = 0;  // negative inside a solid piece
};

struct ProxyHit {
    ColliderProxy* Proxy = nullptr;
    b2Vec2 Point{0, 0};
    b2Vec2 Normal{0, 1};
    float Distance = 0;
};

// The pieces of `proxy` in world space.
std::vector<ShapePiece> WorldPieces(const ColliderProxy& proxy);
SurfacePoint NearestSurface(const ShapePiece& piece, b2Vec2 centre);
// The hit of `shape` sweeping `translation` against `proxy`, if any.
bool TestProxy(const ColliderProxy& proxy, const QueryShape& shape, b2Vec2 translation,
               ProxyHit& hit);

}  // namespace engine::detail
