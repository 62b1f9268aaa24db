// Puts its object under the 2D physics simulation as a dynamic, kinematic or
// static body.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace engine {

class PhysicsMaterial2D;

namespace detail {
struct BodyProxy;
}

// Dynamic bodies fall and collide, kinematic bodies move only as told, static
// bodies never move. The colliders on its object and children move with it,
// and after each step the transform follows the body.
class Rigidbody2D final : public Component {
public:
    enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

    BodyType bodyType() const { return _bodyType; }
    void SetBodyType(BodyType type);
    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    bool fixedRotation() const { return _fixedRotation; }
    void SetFixedRotation(bool fixed);
    // Continuous collision against other moving bodies too, for fast bodies.
    bool isBullet() const { return _isBullet; }
    void SetBullet(bool bullet);
    // The material of its colliders that have none of their own; takes effect
    // on touching contacts at once.
    PhysicsMaterial2D* sharedMaterial() const { return _material.Get(); }
    void SetSharedMaterial(PhysicsMaterial2D* material);

    Vector2 position() const;
    // A teleport: no collision on the way, the body wakes.
    void SetPosition(Vector2 position);
    float rotation() const;  // degrees
    void SetRotation(float degrees);
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    // Arrives at `target` in the next step while still colliding on the way
    // (Box2D carries a body at most 2 m per step; jump with SetPosition).
    void MovePosition(Vector2 target);
    void MoveRotation(float degrees);
    // Where the next step takes the body: the pending MovePosition target, or
    // where it is now; lets several movers on one body combine their axes.
    Vector2 nextPosition() const;
    float nextRotation() const;  // degrees
    void AddForce(Vector2 force);
    void AddImpulse(Vector2 impulse);
    bool IsAwake() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Rigidbody2D>& t);

private:
    friend class PhysicsWorld2D;

    BodyType _bodyType = BodyType::Dynamic;
    float _gravityScale = 1.0f;
    bool _fixedRotation = false;
    bool _isBullet = false;
    float _linearDrag = 0.0f;
    float _angularDrag = 0.05f;
    Ref<PhysicsMaterial2D> _material;
    detail::BodyProxy* _proxy = nullptr;
};

}  // namespace engine
