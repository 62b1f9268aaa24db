/*
 * Ties a collider component to the current physics world: enabling registers it, disabling removes
 * it, and setters pass changes on. The world sets `_proxy` while the collider is registered;
 * without one, setters only store their value, which registration reads later.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/detail/BodyProxy.h"
#include "engine/physics/detail/ColliderProxy.h"

namespace engine {

void Collider2D::OnEnable() {
    PhysicsWorld2D::Current().AddCollider(*this);
}

void Collider2D::OnDisable() {
    PhysicsWorld2D::Current().RemoveCollider(*this);
}

void Collider2D::Rebuild() {
    if (_proxy) PhysicsWorld2D::Current().RebuildCollider(*this);
}

void Collider2D::SetOffset(Vector2 offset) {
    _offset = offset;
    Rebuild();
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    Rebuild();
}

void Collider2D::SetSharedMaterial(PhysicsMaterial2D* material) {
    _material = material;
    // Friction and bounciness do not alter the shape, so the fixtures are kept and only updated.
    if (_proxy) PhysicsWorld2D::Current().ApplyMaterial(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return _proxy && _proxy->Body ? _proxy->Body->Owner : nullptr;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    return _proxy && PhysicsWorld2D::Current().OverlapPoint(*this, worldPoint);
}

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
    t.Field("_offset", &Collider2D::_offset, kPlaces);
    t.Field("_isTrigger", &Collider2D::_isTrigger);
    t.Field("_material", &Collider2D::_material);
}

ENGINE_REGISTER_NAMED(Collider2D, "Collider2D", Component);

}  // namespace engine
