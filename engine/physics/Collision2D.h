// What a collision callback receives: the other collider, its object and the
// contact points.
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

// Normals point toward the receiver. During an exit the other collider may
// already be destroyed; it is still readable for the length of the callback.
class Collision2D {
public:
    // `contacts` (normals from the other side toward the receiver once `flip`
    // is applied) must outlive the callback.
    Collision2D(Collider2D* other, Collider2D* own, const ContactPoint2D* contacts, int count,
                bool flip, Vector2 normal);

    Collider2D* collider() const { return _other; }
    Collider2D* otherCollider() const { return _own; }
    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody2D* rigidbody() const;

    std::vector<ContactPoint2D> contacts() const;
    int contactCount() const { return _count; }
    // Out-of-range indexes are reported and read as an empty point.
    ContactPoint2D GetContact(int index) const;
    // Mean of the contact normals; the last known normal for an exit.
    Vector2 normal() const { return _normal; }
    bool CompareTag(const std::string& tag) const;

private:
    Collider2D* _other;
    Collider2D* _own;
    const ContactPoint2D* _contacts;
    int _count;
    bool _flip;
    Vector2 _normal;
};

}  // namespace engine
