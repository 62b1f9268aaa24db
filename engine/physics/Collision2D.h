// What a collision callback receives: the other collider and its object, the
// receiver's own collider, and the contact points with normals pointing toward
// the receiver. During an exit the other collider may already be destroyed;
// it is still readable for the length of the callback.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactPoint2D.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

class Collision2D {
public:
    Collision2D(Collider2D* other, Collider2D* own, std::vector<ContactPoint2D> contacts, Vector2 normal);

    Collider2D* collider() const { return _other; }
    Collider2D* otherCollider() const { return _own; }
    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody2D* rigidbody() const;

    const std::vector<ContactPoint2D>& contacts() const { return _contacts; }
    int contactCount() const { return static_cast<int>(_contacts.size()); }
    // Out-of-range indexes are reported and read as an empty point.
    ContactPoint2D GetContact(int index) const;
    // Mean of the contact normals; the last known normal for an exit.
    Vector2 normal() const { return _normal; }
    bool CompareTag(const std::string& tag) const;

private:
    Collider2D* _other;
    Collider2D* _own;
    std::vector<ContactPoint2D> _contacts;
    Vector2 _normal;
};

}  // namespace engine
