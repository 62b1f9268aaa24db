// Base of the 2D collider components: offset, trigger flag and material.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace engine {

class PhysicsMaterial2D;
class Rigidbody2D;

namespace detail {
struct ColliderProxy;
struct ShapePiece;
}  // namespace detail

// A collider hangs on the nearest enabled Rigidbody2D on its object or a
// parent; without one it belongs to the static world and follows its transform
// before each step. Its size comes from the transform's lossy scale.
class Collider2D : public Component {
public:
    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    PhysicsMaterial2D* sharedMaterial() const { return _material.Get(); }
    // Takes effect on touching contacts at once.
    void SetSharedMaterial(PhysicsMaterial2D* material);

    // The body this collider moves with, or null for static geometry.
    Rigidbody2D* attachedRigidbody() const;
    // Whether a world point lies inside the drawn shape.
    bool OverlapPoint(Vector2 worldPoint) const;

    // Appends the shape (offset included) mapped through `toFrame`; false when
    // it collapses to nothing, which the world reports once.
    virtual bool AppendPieces(const Matrix2D& toFrame,
                              std::vector<detail::ShapePiece>& out) const = 0;
    virtual const char* ShapeName() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Collider2D>& t);

    // What physics takes from content, in units: sizes and places far past any
    // level, and small enough that Box2D's masses and inertias stay numbers.
    static constexpr FieldRange kSizes{0, 1e4};
    static constexpr FieldRange kPlaces{-1e5, 1e5};

protected:
    // Subclasses call this when their geometry changes.
    void Rebuild();

    Vector2 _offset;
    bool _isTrigger = false;
    Ref<PhysicsMaterial2D> _material;

private:
    friend class PhysicsWorld2D;
    detail::ColliderProxy* _proxy = nullptr;
};

}  // namespace engine
