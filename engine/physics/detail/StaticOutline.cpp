#include "engine/physics/detail/StaticOutline.h"

#include <algorithm>

namespace engine::detail {

namespace {

// Faces closer than this to one line are taken as lying on it.
constexpr float LineTolerance = 1e-3f;
// How far past a face's end the neighbourhood is probed.
constexpr float Probe = 0.01f;
// Exposed bits shorter than this are slivers of float noise.
constexpr float MinimumEdge = 0.01f;

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

// Dir and Normal have unit length, so A + t * Dir with t from 0 to Length walks the face; the
// spans below are such values of t.
struct Face {
    b2Vec2 A, B, Dir, Normal;
    float Length;
};

Face FaceOf(const ShapePiece& piece, size_t k) {
    b2Vec2 a = ToB2(piece.Points[k]), b = ToB2(piece.Points[(k + 1) % piece.Points.size()]);
    Face f{a, b, b - a, {}, 0};
    // Normalize returns the length from before, so this one call fills both fields.
    f.Length = f.Dir.Normalize();
    f.Normal = {f.Dir.y, -f.Dir.x};  // outward for counter-clockwise winding
    return f;
}

bool Inside(const ShapePiece& piece, b2Vec2 p) {
    for (size_t k = 0; k < piece.Points.size(); ++k) {
        Face f = FaceOf(piece, k);
        // A point on the border counts as outside.
        if (b2Dot(f.Normal, p - f.A) >= 0) return false;
    }
    return true;
}

b2AABB PieceBounds(const ShapePiece& piece) {
    b2AABB box{ToB2(piece.Points[0]), ToB2(piece.Points[0])};
    for (Vector2 p : piece.Points) box.Combine({ToB2(p), ToB2(p)});
    // Both boxes grow by 0.02 on each side, so tiles that merely share an edge, or have a hair of
    // a gap, still count as touching.
    b2Vec2 reach(2 * Probe, 2 * Probe);
    box.lowerBound -= reach;
    box.upperBound += reach;
    return box;
}

// The polygons around the piece being built. Other pieces of the same collider are neighbours too,
// so only the pair of Self and SelfPiece is left out; Build moves SelfPiece on for each piece.
struct Neighbourhood {
    const ColliderProxy* Self;
    size_t SelfPiece;
    std::vector<ColliderProxy*> Others;

    template <class F>
    void ForEachOtherPiece(F&& fn) const {
        for (const ColliderProxy* o : Others)
            for (size_t i = 0; i < o->Pieces.size(); ++i)
                if (!(o == Self && i == SelfPiece) &&
                    o->Pieces[i].Shape == ShapePiece::Kind::Polygon)
                    fn(o->Pieces[i]);
    }
    bool Touches(const ShapePiece& piece) const {
        b2AABB mine = PieceBounds(piece);
        bool touching = false;
        ForEachOtherPiece([&](const ShapePiece& other) {
            touching = touching || b2TestOverlap(mine, PieceBounds(other));
        });
        return touching;
    }
    bool Solid(b2Vec2 p) const {
        bool solid = false;
        ForEachOtherPiece([&](const ShapePiece& piece) { solid = solid || Inside(piece, p); });
        return solid;
    }
};

// Stretches of `f` (as distances from f.A) that a neighbour's opposite face covers.
std::vector<std::pair<float, float>> CoveredSpans(const Face& f, const Neighbourhood& near) {
    std::vector<std::pair<float, float>> spans;
    near.ForEachOtherPiece([&](const ShapePiece& piece) {
        for (size_t k = 0; k < piece.Points.size(); ++k) {
            Face g = FaceOf(piece, k);
            // Only a face pointing the opposite way, within about 0.8 degrees, can cover this one.
            if (b2Dot(g.Normal, f.Normal) > -0.9999f) continue;
            if (std::fabs(b2Dot(f.Normal, g.A - f.A)) > LineTolerance) continue;
            float t0 = b2Dot(g.A - f.A, f.Dir), t1 = b2Dot(g.B - f.A, f.Dir);
            // An opposite face runs backwards along this one, so its ends are put in order and
            // then clipped to the face.
            float lo = std::max(std::min(t0, t1), 0.0f), hi = std::min(std::max(t0, t1), f.Length);
            if (hi > lo) spans.emplace_back(lo, hi);
        }
    });
    // ExposedSpans walks from start to end and needs the spans in order.
    std::sort(spans.begin(), spans.end());
    return spans;
}

std::vector<std::pair<float, float>> ExposedSpans(const Face& f, const Neighbourhood& near) {
    std::vector<std::pair<float, float>> exposed;
    float from = 0;
    for (auto [lo, hi] : CoveredSpans(f, near)) {
        if (lo - from > MinimumEdge) exposed.emplace_back(from, lo);
        // The maximum handles nested spans: after (0, 2), a span (1, 1.5) must not pull the end
        // back. For a face of length 4 covered from 1 to 3, what remains is (0, 1) and (3, 4).
        from = std::max(from, hi);
    }
    if (f.Length - from > MinimumEdge) exposed.emplace_back(from, f.Length);
    return exposed;
}

// The vertex the outline reaches after `end`, walking away from the face along
// `beyond`: up a neighbour's wall (concave), straight on over a neighbour
// (flat), or round this polygon's own corner.
b2Vec2 Ghost(b2Vec2 end, b2Vec2 beyond, const Face& f, b2Vec2 ownCorner,
             const Neighbourhood& near) {
    // The wall is tested first, because in an inner corner the space below the probe can be solid
    // as well, and the flat answer would then hide the wall.
    if (near.Solid(end + Probe * beyond + Probe * f.Normal)) return end + f.Normal;
    if (near.Solid(end + Probe * beyond - Probe * f.Normal)) return end + beyond;
    return ownCorner;
}

}  // namespace

void StaticOutline::Insert(ColliderProxy& proxy) {
    // A second leaf would overwrite the id of the first, which could then no longer be removed.
    // The tree keeps the record's address, so the record must be removed before it is freed.
    if (proxy.TreeId >= 0) Remove(proxy);
    proxy.TreeId = _tree.CreateProxy(proxy.Bounds, &proxy);
}

void StaticOutline::Remove(ColliderProxy& proxy) {
    if (proxy.TreeId < 0) return;
    _tree.DestroyProxy(proxy.TreeId);
    proxy.TreeId = -1;
}

std::vector<ColliderProxy*> StaticOutline::Near(const b2AABB& bounds, bool& crowded) const {
    b2AABB reach = bounds;
    b2Vec2 grow(2 * Probe, 2 * Probe);
    reach.lowerBound -= grow;
    reach.upperBound += grow;
    std::vector<ColliderProxy*> found;
    // Stops at the first one past the crowd, so a pile costs no more than a crowd to look at.
    Query(reach, [&](ColliderProxy* p) {
        found.push_back(p);
        return found.size() <= kCrowd;
    });
    crowded = found.size() > kCrowd;
    if (crowded) found.clear();
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->Id < b->Id; });
    return found;
}

StaticOutline::Shapes StaticOutline::Build(const ColliderProxy& proxy) const {
    Shapes shapes;
    bool crowded = false;
    // Only tiles of one layer merge: a neighbour on a layer some bodies pass
    // through must not hide the face behind it.
    Neighbourhood near{&proxy, 0, Near(proxy.Bounds, crowded)};
    std::erase_if(near.Others, [&](const ColliderProxy* o) { return o->Layer != proxy.Layer; });
    if (std::find(near.Others.begin(), near.Others.end(), &proxy) == near.Others.end())
        near.Others.push_back(const_cast<ColliderProxy*>(&proxy));
    for (size_t i = 0; i < proxy.Pieces.size(); ++i) {
        const ShapePiece& piece = proxy.Pieces[i];
        if (piece.Shape != ShapePiece::Kind::Polygon) continue;
        near.SelfPiece = i;
        size_t n = piece.Points.size();
        if (crowded || !near.Touches(piece)) {
            std::vector<b2Vec2> v;
            for (Vector2 p : piece.Points) v.push_back(ToB2(p));
            shapes.Polygons.emplace_back();
            shapes.Polygons.back().Set(v.data(), static_cast<int32>(n));
            continue;
        }
        for (size_t k = 0; k < n; ++k) {
            Face f = FaceOf(piece, k);
            b2Vec2 before = ToB2(piece.Points[(k + n - 1) % n]),
                   after = ToB2(piece.Points[(k + 2) % n]);
            for (auto [s, e] : ExposedSpans(f, near)) {
                b2Vec2 v1 = f.A + s * f.Dir, v2 = f.A + e * f.Dir;
                b2Vec2 v0 = s > 0 ? v1 + f.Normal : Ghost(v1, -f.Dir, f, before, near);
                b2Vec2 v3 = e < f.Length ? v2 + f.Normal : Ghost(v2, f.Dir, f, after, near);
                b2EdgeShape edge;
                edge.SetOneSided(v0, v1, v2, v3);
                shapes.Edges.push_back(edge);
            }
        }
    }
    return shapes;
}

}  // namespace engine::detail
