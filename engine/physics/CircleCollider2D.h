// A circle collider of `radius` around the offset; the larger axis of the
// transform's scale sizes it, since a circle cannot stretch.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);

    bool AppendPieces(const Matrix2D& toFrame, std::vector<detail::ShapePiece>& out) const override;
    const char* ShapeName() const override { return "CircleCollider2D"; }

    static void Reflect(TypeBuilder<CircleCollider2D>& t);

private:
    float _radius = 0.5f;
};

}  // namespace engine
