/*
 * Presents one contact to one of its two receivers. The contact points are borrowed and stored
 * once for both sides, so the view turns normals as they are read instead of keeping a second
 * list. Accessors that go through the other collider return null or false when there is none.
 */
#include "engine/physics/Collision2D.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace engine {

Collision2D::Collision2D(Collider2D* other, Collider2D* own, const ContactPoint2D* contacts,
                         int count, bool flip, Vector2 normal)
    : _other(other), _own(own), _contacts(contacts), _count(count), _flip(flip), _normal(normal) {}

std::vector<ContactPoint2D> Collision2D::contacts() const {
    // Goes through GetContact so that each copied point has its normal turned for the receiver.
    std::vector<ContactPoint2D> out;
    for (int i = 0; i < _count; ++i) out.push_back(GetContact(i));
    return out;
}

GameObject* Collision2D::gameObject() const {
    return _other ? &_other->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
    return _other ? &_other->transform() : nullptr;
}

Rigidbody2D* Collision2D::rigidbody() const {
    return _other ? _other->attachedRigidbody() : nullptr;
}

ContactPoint2D Collision2D::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) {
        Debug::LogError(
            fmt::format("Collision2D::GetContact({}) is out of range (the collision has {} points)",
                        index, contactCount()));
        return {};
    }
    ContactPoint2D p = _contacts[index];
    // Changes the local copy, since the other receiver reads the same array: a stored (0, 1) is
    // read here as (0, -1).
    if (_flip) p.Normal = -p.Normal;
    return p;
}

bool Collision2D::CompareTag(const std::string& tag) const {
    return _other && _other->gameObject().CompareTag(tag);
}

}  // namespace engine
