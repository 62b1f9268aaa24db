/*
 * Holds the outline of a polygon collider, rebuilds the collider when the outline is replaced, and
 * turns it into shape pieces on request.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/detail/ShapePiece.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    _points = std::move(points);
    Rebuild();
}

bool PolygonCollider2D::AppendPieces(const Matrix2D& toFrame,
                                     std::vector<detail::ShapePiece>& out) const {
    std::vector<Vector2> mapped;
    mapped.reserve(_points.size());
    // The offset is added before the mapping, so toFrame acts on it too: point (0.5, 0.5) with
    // offset (1, 0) is mapped as (1.5, 0.5).
    for (Vector2 p : _points) mapped.push_back(toFrame.MultiplyPoint(p + _offset));
    return detail::AppendPolygon(std::move(mapped), out);
}

void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("_points", &PolygonCollider2D::_points, kPlaces);
}

ENGINE_REGISTER_COMPONENT(PolygonCollider2D);

}  // namespace engine
