/*
 * Turns a box's size and offset into one four-cornered polygon piece for the physics world, and
 * reflects the size with its allowed range.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/detail/ShapePiece.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    _size = size;
    Rebuild();
}

bool BoxCollider2D::AppendPieces(const Matrix2D& toFrame,
                                 std::vector<detail::ShapePiece>& out) const {
    Vector2 h = _size * 0.5f;
    std::vector<Vector2> corners = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    // The offset is added before mapping, so the transform's scale and turn act on it too.
    for (Vector2& c : corners) c = toFrame.MultiplyPoint(c + _offset);
    return detail::AppendPolygon(std::move(corners), out);
}

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("_size", &BoxCollider2D::_size, kSizes);
}

ENGINE_REGISTER_COMPONENT(BoxCollider2D);

}  // namespace engine
