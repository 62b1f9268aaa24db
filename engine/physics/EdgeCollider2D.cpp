/*
 * Turns a list of points into a chain piece, open or closed, for the physics world. The order of
 * the points decides the solid side, so it is kept through every mapping.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <algorithm>

#include "engine/physics/detail/ShapePiece.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    _points = std::move(points);
    Rebuild();
}

void EdgeCollider2D::SetLoop(bool loop) {
    _loop = loop;
    Rebuild();
}

bool EdgeCollider2D::AppendPieces(const Matrix2D& toFrame,
                                  std::vector<detail::ShapePiece>& out) const {
    std::vector<Vector2> mapped;
    mapped.reserve(_points.size());
    for (Vector2 p : _points) mapped.push_back(toFrame.MultiplyPoint(p + _offset));
    // A mirrored object mirrors its solid side too, so the drawn side stays solid.
    if (detail::IsMirrored(toFrame)) std::reverse(mapped.begin(), mapped.end());
    // With two points, mirroring x turns a right-to-left floor into a left-to-right one; the
    // reversal above restores its direction before the chain is made.
    return detail::AppendChain(std::move(mapped), _loop, out);
}

void EdgeCollider2D::Reflect(TypeBuilder<EdgeCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("_points", &EdgeCollider2D::_points, kPlaces);
    t.Field("_loop", &EdgeCollider2D::_loop);
}

ENGINE_REGISTER_COMPONENT(EdgeCollider2D);

}  // namespace engine
