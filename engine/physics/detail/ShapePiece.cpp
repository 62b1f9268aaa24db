/*
 * Turns point lists into shape pieces that Box2D accepts. Both append functions reject non-finite
 * coordinates and then weld close points, which must come first because the later corner tests
 * divide by edge lengths. A polygon is then wound counter-clockwise, rid of straight corners and
 * kept whole if it is convex and small enough, or else cut into triangles. A chain keeps its
 * direction, since that decides its solid side. On failure they return false and leave the output
 * list as it was.
 */
#include "engine/physics/detail/ShapePiece.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// Box2D merges points closer than half its 5 mm slop and refuses chain links
// shorter than the slop; merging a little wider keeps both from tripping.
constexpr float WeldDistance = 0.006f;
constexpr float MinimumArea = 1e-5f;
constexpr int MaxPolygonPoints = 8;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

std::vector<Vector2> Weld(const std::vector<Vector2>& points, bool closed) {
    std::vector<Vector2> out;
    // Each point is measured from the last one kept, not from its neighbour: x = 0, 0.004, 0.008
    // keeps 0 and 0.008.
    for (Vector2 p : points)
        if (out.empty() || (p - out.back()).sqrMagnitude() > WeldDistance * WeldDistance)
            out.push_back(p);
    // A closed outline may end where it began; its last point would then form an edge of almost no
    // length with the first.
    if (closed && out.size() > 1 &&
        (out.front() - out.back()).sqrMagnitude() <= WeldDistance * WeldDistance)
        out.pop_back();
    return out;
}

float SignedArea(const std::vector<Vector2>& p) {
    float twice = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) twice += Cross(p[i], p[(i + 1) % n]);
    return twice * 0.5f;
}

// Corner turn relative to the edge lengths, so the test does not depend on scale.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
    // The result is the sine of the turn, positive to the left: 1 at a square left-hand corner.
    Vector2 e1 = b - a, e2 = c - b;
    return Cross(e1, e2) / (e1.magnitude() * e2.magnitude());
}

std::vector<Vector2> DropStraightCorners(std::vector<Vector2> p) {
    for (size_t i = 0; p.size() > 3 && i < p.size();) {
        size_t n = p.size();
        if (std::fabs(Turn(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) < 1e-4f) {
            // The next corner slides into slot i, so the index stays.
            p.erase(p.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    return p;
}

bool IsConvex(const std::vector<Vector2>& p) {
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Turn(p[(i + n - 1) % n], p[i], p[(i + 1) % n]) <= 0) return false;
    return true;
}

bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(b - a, p - a) > 0 && Cross(c - b, p - b) > 0 && Cross(a - c, p - c) > 0;
}

bool IsEar(const std::vector<Vector2>& p, size_t prev, size_t cur, size_t next) {
    // Relies on counter-clockwise winding, where only a left turn can be an ear.
    if (Cross(p[cur] - p[prev], p[next] - p[cur]) <= 0) return false;
    for (size_t i = 0; i < p.size(); ++i) {
        if (i == prev || i == cur || i == next) continue;
        if (InsideTriangle(p[i], p[prev], p[cur], p[next])) return false;
    }
    return true;
}

bool SolidTriangle(Vector2 a, Vector2 b, Vector2 c) {
    float w2 = WeldDistance * WeldDistance;
    return Cross(b - a, c - a) * 0.5f > MinimumArea && (b - a).sqrMagnitude() > w2 &&
           (c - b).sqrMagnitude() > w2 && (a - c).sqrMagnitude() > w2;
}

// Ear clipping of a counter-clockwise outline.
void AppendTriangles(std::vector<Vector2> p, std::vector<ShapePiece>& out) {
    while (p.size() > 3) {
        size_t n = p.size(), ear = n;
        for (size_t i = 0; i < n && ear == n; ++i)
            if (IsEar(p, (i + n - 1) % n, i, (i + 1) % n)) ear = i;
        if (ear == n) break;  // self-crossing outline: keep what was cut so far
        Vector2 a = p[(ear + n - 1) % n], b = p[ear], c = p[(ear + 1) % n];
        // A sliver yields no piece, but its corner is still removed, so each pass shortens the
        // outline.
        if (SolidTriangle(a, b, c)) out.push_back({ShapePiece::Kind::Polygon, {a, b, c}, 0, false});
        p.erase(p.begin() + static_cast<long>(ear));
    }
    if (p.size() == 3 && SolidTriangle(p[0], p[1], p[2]))
        out.push_back({ShapePiece::Kind::Polygon, std::move(p), 0, false});
}

}  // namespace

float MaxAxisScale(const Matrix2D& m) {
    return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

bool IsMirrored(const Matrix2D& m) {
    // A zero determinant counts as not mirrored.
    return m.a * m.d - m.b * m.c < 0;
}

bool AppendPolygon(std::vector<Vector2> points, std::vector<ShapePiece>& out) {
    for (Vector2 p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    std::vector<Vector2> p = Weld(points, true);
    if (p.size() < 3) return false;
    float area = SignedArea(p);
    if (std::fabs(area) < MinimumArea) return false;
    if (area < 0) std::reverse(p.begin(), p.end());
    // Done before the corners are counted: a box given with 12 points, eight of them along its
    // sides, is left with 4 and stays one polygon.
    p = DropStraightCorners(std::move(p));
    // The list may already hold other pieces, so success is judged by its growth.
    size_t before = out.size();
    if (p.size() <= MaxPolygonPoints && IsConvex(p)) {
        out.push_back({ShapePiece::Kind::Polygon, std::move(p), 0, false});
    } else {
        AppendTriangles(std::move(p), out);
    }
    return out.size() > before;
}

bool AppendChain(std::vector<Vector2> points, bool loop, std::vector<ShapePiece>& out) {
    for (Vector2 p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    std::vector<Vector2> p = Weld(points, loop);
    if (p.size() < (loop ? 3u : 2u)) return false;
    out.push_back({ShapePiece::Kind::Chain, std::move(p), 0, loop});
    return true;
}

}  // namespace engine::detail
