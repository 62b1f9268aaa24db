/*
 * Tests a query shape against the pieces of one collider record, first where it stands and then
 * along its translation. TestProxy brings the pieces into world space, asks GJK for an overlap
 * with each, and sweeps those that do not overlap. An overlap outranks a sweep hit and takes its
 * point and normal from NearestSurface, whereas a sweep hit takes them from Box2D's shape cast.
 * Chains are handled link by link, as GJK needs convex input.
 */
#include "engine/physics/detail/ShapeQuery.h"

#include <box2d/b2_distance.h>

#include <cmath>
#include <limits>

#include "engine/physics/detail/BodyProxy.h"

namespace engine::detail {

namespace {

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

SurfacePoint NearestOnSegment(b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    b2Vec2 e = b - a;
    float len2 = b2Dot(e, e);
    // The clamp keeps the point on the segment: from (0, 0) to (4, 0) with c at (5, 3), t is 1.25,
    // cut to 1, and the nearest point is (4, 0). A segment of no length uses its start.
    float t = len2 > 0 ? b2Clamp(b2Dot(c - a, e) / len2, 0.0f, 1.0f) : 0.0f;
    SurfacePoint s;
    s.Point = a + t * e;
    b2Vec2 d = c - s.Point;
    s.Distance = d.Length();
    if (s.Distance > 1e-6f) {
        s.Normal = (1.0f / s.Distance) * d;
    } else {
        b2Vec2 right(e.y, -e.x);  // on the line: the solid side's normal
        right.Normalize();
        s.Normal = right;
    }
    return s;
}

SurfacePoint NearestOnCircle(const ShapePiece& piece, b2Vec2 c) {
    b2Vec2 centre = ToB2(piece.Points[0]);
    b2Vec2 d = c - centre;
    float len = d.Length();
    SurfacePoint s;
    // At the very centre no direction is nearest, so up is chosen to avoid dividing by zero.
    s.Normal = len > 1e-6f ? (1.0f / len) * d : b2Vec2(0, 1);
    s.Point = centre + piece.Radius * s.Normal;
    s.Distance = len - piece.Radius;
    return s;
}

// The face line with the largest signed separation decides. In a square from (0, 0) to (2, 2), the
// point (1.5, 1) has -0.5 to the right face and less to the others, so it leaves through (2, 1).
SurfacePoint NearestOnPolygon(const ShapePiece& piece, b2Vec2 c) {
    size_t n = piece.Points.size();
    float bestSeparation = -std::numeric_limits<float>::max();
    b2Vec2 bestNormal(0, 1);
    for (size_t k = 0; k < n; ++k) {
        b2Vec2 a = ToB2(piece.Points[k]), b = ToB2(piece.Points[(k + 1) % n]);
        b2Vec2 normal(b.y - a.y, a.x - b.x);
        normal.Normalize();
        float separation = b2Dot(normal, c - a);
        if (separation > bestSeparation) {
            bestSeparation = separation;
            bestNormal = normal;
        }
    }
    if (bestSeparation <= 0) return {c - bestSeparation * bestNormal, bestNormal, bestSeparation};
    // Outside, the separation from a face line can be less than the true distance: for (3, 3) and
    // the same square it is 1, but the corner is 1.41 away. Hence the search over segments.
    SurfacePoint best;
    best.Distance = std::numeric_limits<float>::max();
    for (size_t k = 0; k < n; ++k) {
        SurfacePoint s =
            NearestOnSegment(ToB2(piece.Points[k]), ToB2(piece.Points[(k + 1) % n]), c);
        if (s.Distance < best.Distance) best = s;
    }
    return best;
}

SurfacePoint NearestOnChain(const ShapePiece& piece, b2Vec2 c) {
    SurfacePoint best;
    best.Distance = std::numeric_limits<float>::max();
    // A loop has one more link, from the last point back to the first.
    size_t n = piece.Points.size(), links = piece.Loop ? n : n - 1;
    for (size_t k = 0; k < links; ++k) {
        SurfacePoint s =
            NearestOnSegment(ToB2(piece.Points[k]), ToB2(piece.Points[(k + 1) % n]), c);
        if (s.Distance < best.Distance) best = s;
    }
    return best;
}

// The convex parts a piece offers to GJK: itself, or each link of a chain.
template <class F>
void ForEachConvex(const ShapePiece& piece, F&& fn) {
    std::vector<b2Vec2> pts;
    for (Vector2 p : piece.Points) pts.push_back(ToB2(p));
    if (piece.Shape != ShapePiece::Kind::Chain) {
        // A circle goes in as a single point with its radius.
        fn(pts.data(), static_cast<int32>(pts.size()), piece.Radius);
        return;
    }
    size_t n = pts.size(), links = piece.Loop ? n : n - 1;
    for (size_t k = 0; k < links; ++k) {
        // A b2DistanceProxy stores the pointer, not the points, so the callback must be done with
        // them when it returns.
        b2Vec2 seg[2] = {pts[k], pts[(k + 1) % n]};
        fn(seg, 2, 0.0f);
    }
}

// Distance between the shapes without their radii, which the caller adds. Both are already in
// world space, hence the identity transforms; a zero cache count starts GJK afresh.
float CoreDistance(const b2DistanceProxy& a, const b2DistanceProxy& b) {
    b2DistanceInput in;
    in.proxyA = a;
    in.proxyB = b;
    in.transformA.SetIdentity();
    in.transformB.SetIdentity();
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance;
}

bool Overlaps(const ShapePiece& piece, const QueryShape& shape) {
    b2DistanceProxy query;
    query.Set(shape.Points.data(), static_cast<int32>(shape.Points.size()), shape.Radius);
    bool overlap = false;
    ForEachConvex(piece, [&](const b2Vec2* v, int32 count, float radius) {
        b2DistanceProxy target;
        target.Set(v, count, radius);
        // Circles of radius 0.5 and 1 overlap up to a centre distance of 1.5; the small slack lets
        // exact contact count.
        overlap = overlap || CoreDistance(query, target) <= radius + shape.Radius + 1e-6f;
    });
    return overlap;
}

bool Sweep(const ShapePiece& piece, const QueryShape& shape, b2Vec2 translation, ProxyHit& hit) {
    bool found = false;
    ForEachConvex(piece, [&](const b2Vec2* v, int32 count, float radius) {
        b2ShapeCastInput in;
        // The piece is A and stays still, while the query is B and moves by the translation.
        in.proxyA.Set(v, count, radius);
        in.proxyB.Set(shape.Points.data(), static_cast<int32>(shape.Points.size()), shape.Radius);
        in.transformA.SetIdentity();
        in.transformB.SetIdentity();
        in.translationB = translation;
        b2ShapeCastOutput out;
        if (!b2ShapeCast(&out, &in) || out.lambda > 1.0f) return;
        // Lambda is the fraction of the translation covered: 0.25 of a path 8 long is a distance
        // of 2.
        float distance = out.lambda * translation.Length();
        if (found && distance >= hit.Distance) return;
        found = true;
        // Turned against the motion if need be, so the normal faces the incoming shape.
        b2Vec2 normal = b2Dot(out.normal, translation) > 0 ? -out.normal : out.normal;
        hit.Point = out.point;
        hit.Normal = normal;
        hit.Distance = distance;
    });
    return found;
}

}  // namespace

std::vector<ShapePiece> WorldPieces(const ColliderProxy& proxy) {
    // Without a body the pieces are in the world's frame already. Otherwise the copy is moved by
    // the body's current pose, which has no scale, so radii stay as they are.
    if (!proxy.Body || !proxy.Body->Body) return proxy.Pieces;
    const b2Transform& xf = proxy.Body->Body->GetTransform();
    std::vector<ShapePiece> out = proxy.Pieces;
    for (ShapePiece& piece : out)
        for (Vector2& p : piece.Points) {
            b2Vec2 w = b2Mul(xf, ToB2(p));
            p = {w.x, w.y};
        }
    return out;
}

SurfacePoint NearestSurface(const ShapePiece& piece, b2Vec2 centre) {
    switch (piece.Shape) {
        case ShapePiece::Kind::Circle:
            return NearestOnCircle(piece, centre);
        case ShapePiece::Kind::Polygon:
            return NearestOnPolygon(piece, centre);
        case ShapePiece::Kind::Chain:
            return NearestOnChain(piece, centre);
    }
    return {};
}

// Leaves `hit` untouched when it returns false. A zero translation makes it a pure overlap test.
bool TestProxy(const ColliderProxy& proxy, const QueryShape& shape, b2Vec2 translation,
               ProxyHit& hit) {
    bool overlapFound = false, sweepFound = false;
    float bestSurface = std::numeric_limits<float>::max();
    ProxyHit sweepHit;
    for (const ShapePiece& piece : WorldPieces(proxy)) {
        if (Overlaps(piece, shape)) {
            SurfacePoint s = NearestSurface(piece, shape.Centre);
            // Distances are negative inside, so the deepest overlap wins: -0.3 beats 0.1.
            if (!overlapFound || s.Distance < bestSurface) {
                bestSurface = s.Distance;
                hit = {const_cast<ColliderProxy*>(&proxy), s.Point, s.Normal, 0.0f};
            }
            // From here on sweeps are skipped, since an overlap counts as distance 0.
            overlapFound = true;
        } else if (!overlapFound && translation.LengthSquared() > 0) {
            ProxyHit h;
            if (Sweep(piece, shape, translation, h) &&
                (!sweepFound || h.Distance < sweepHit.Distance)) {
                sweepHit = h;
                sweepFound = true;
            }
        }
    }
    if (overlapFound) return true;
    if (!sweepFound) return false;
    hit = sweepHit;
    // Sweep fills in the point, normal and distance but not the record.
    hit.Proxy = const_cast<ColliderProxy*>(&proxy);
    return true;
}

}  // namespace engine::detail
