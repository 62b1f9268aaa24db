// A line of connected points, open or closed: the shape for level outlines.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// It is solid on the right walking from one point to the next, so list a
// floor's points right to left and wind a solid closed outline
// counter-clockwise; shapes crossing it from the other side pass through.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);

    bool AppendPieces(const Matrix2D& toFrame, std::vector<detail::ShapePiece>& out) const override;
    const char* ShapeName() const override { return "EdgeCollider2D"; }

    static void Reflect(TypeBuilder<EdgeCollider2D>& t);

private:
    std::vector<Vector2> _points = {{0.5f, 0.0f}, {-0.5f, 0.0f}};
    bool _loop = false;
};

}  // namespace engine
