// A rectangle collider of `size` around the offset.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size);

    bool AppendPieces(const Matrix2D& toFrame, std::vector<detail::ShapePiece>& out) const override;
    const char* ShapeName() const override { return "BoxCollider2D"; }

    static void Reflect(TypeBuilder<BoxCollider2D>& t);

private:
    Vector2 _size = Vector2::one();
};

}  // namespace engine
