#include "engine/physics/Collision2D.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace engine {

Collision2D::Collision2D(Collider2D* other, Collider2D* own, std::vector<ContactPoint2D> contacts,
                         Vector2 normal)
    : _other(other), _own(own), _contacts(std::move(contacts)), _normal(normal) {}

GameObject* Collision2D::gameObject() const { return _other ? &_other->gameObject() : nullptr; }

Transform* Collision2D::transform() const { return _other ? &_other->transform() : nullptr; }

Rigidbody2D* Collision2D::rigidbody() const { return _other ? _other->attachedRigidbody() : nullptr; }

ContactPoint2D Collision2D::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) {
        Debug::LogError(fmt::format("Collision2D::GetContact({}) is out of range (the collision has {} points)",
                                    index, contactCount()));
        return {};
    }
    return _contacts[index];
}

bool Collision2D::CompareTag(const std::string& tag) const {
    return _other && _other->gameObject().CompareTag(tag);
}

}  // namespace engine
