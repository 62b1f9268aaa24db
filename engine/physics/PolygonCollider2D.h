// A filled polygon collider from an outline of points around the offset, in
// either winding; outlines that are not convex are split into triangles.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);

    bool AppendPieces(const Matrix2D& toFrame, std::vector<detail::ShapePiece>& out) const override;
    const char* ShapeName() const override { return "PolygonCollider2D"; }

    static void Reflect(TypeBuilder<PolygonCollider2D>& t);

private:
    std::vector<Vector2> _points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
