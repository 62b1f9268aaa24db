/*
 * Turns a circle's radius and offset into one circle piece for the physics world, refusing circles
 * that end up too small for Box2D.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/detail/ShapePiece.h"

namespace engine {

namespace {
// Box2D needs a circle larger than its contact slop to keep bodies apart.
constexpr float MinimumRadius = 0.005f;
}  // namespace

void CircleCollider2D::SetRadius(float radius) {
    _radius = radius;
    Rebuild();
}

bool CircleCollider2D::AppendPieces(const Matrix2D& toFrame,
                                    std::vector<detail::ShapePiece>& out) const {
    float r = _radius * detail::MaxAxisScale(toFrame);
    // Tested after scaling: radius 0.5 at scale 0.005 gives 0.0025 and is refused. The negated
    // comparison also refuses a NaN radius.
    if (!(r >= MinimumRadius)) return false;
    detail::ShapePiece piece;
    piece.Shape = detail::ShapePiece::Kind::Circle;
    piece.Points = {toFrame.MultiplyPoint(_offset)};
    piece.Radius = r;
    out.push_back(std::move(piece));
    return true;
}

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("_radius", &CircleCollider2D::_radius, kSizes);
}

ENGINE_REGISTER_COMPONENT(CircleCollider2D);

}  // namespace engine
