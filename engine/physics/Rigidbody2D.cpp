/*
 * Forwards a component's settings and motion calls to a Box2D body, reached through _proxy.
 * Settings are stored in the component first and then applied by PhysicsWorld2D. Positions,
 * velocities and forces go straight to the body, while MovePosition and MoveRotation only leave a
 * target in the proxy. While _proxy is null, position and rotation work on the transform alone,
 * velocities read as zero, and velocity, force and impulse calls are dropped. Angles are degrees
 * here and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/detail/BodyProxy.h"

namespace engine {

namespace {
b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 ToVector(b2Vec2 v) {
    return {v.x, v.y};
}
}  // namespace

void Rigidbody2D::OnEnable() {
    PhysicsWorld2D::Current().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    PhysicsWorld2D::Current().RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(BodyType type) {
    // Stored before the call, because ApplyBodySettings is handed only the component and not the
    // new value.
    _bodyType = type;
    PhysicsWorld2D::Current().ApplyBodySettings(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    PhysicsWorld2D::Current().ApplyBodySettings(*this);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    _fixedRotation = fixed;
    PhysicsWorld2D::Current().ApplyBodySettings(*this);
}

void Rigidbody2D::SetBullet(bool bullet) {
    _isBullet = bullet;
    PhysicsWorld2D::Current().ApplyBodySettings(*this);
}

void Rigidbody2D::SetSharedMaterial(PhysicsMaterial2D* material) {
    _material = material;
    PhysicsWorld2D::Current().ApplyMaterials(*this);
}

Vector2 Rigidbody2D::position() const {
    if (_proxy) return ToVector(_proxy->Body->GetPosition());
    return transform().position();
}

void Rigidbody2D::SetPosition(Vector2 p) {
    Transform& t = transform();
    // The z of the transform is kept, since the body knows only x and y.
    t.SetPosition({p.x, p.y, t.position().z});
    if (!_proxy) return;
    _proxy->Body->SetTransform(ToB2(p), _proxy->Body->GetAngle());
    _proxy->Body->SetAwake(true);
    // Drops a pending MovePosition target, which nextPosition() would otherwise still report after
    // the teleport. A pending MoveRotation angle stays.
    _proxy->HasMoveTarget = false;
    _proxy->SyncedPosition = t.position();
}

float Rigidbody2D::rotation() const {
    // Box2D does not wrap angles, so this can lie beyond 360, for example 720 after two full
    // turns.
    if (_proxy) return _proxy->Body->GetAngle() * Rad2Deg;
    return transform().eulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform& t = transform();
    Vector3 e = t.eulerAngles();
    t.SetEulerAngles({e.x, e.y, degrees});
    if (!_proxy) return;
    _proxy->Body->SetTransform(_proxy->Body->GetPosition(), degrees * Deg2Rad);
    _proxy->Body->SetAwake(true);
    _proxy->HasMoveAngle = false;
    // Read back from the transform instead of storing degrees, as Euler angles may return in
    // another form, such as 270 for -90.
    _proxy->SyncedAngle = t.eulerAngles().z;
}

Vector2 Rigidbody2D::velocity() const {
    return _proxy ? ToVector(_proxy->Body->GetLinearVelocity()) : Vector2{};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (_proxy) _proxy->Body->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return _proxy ? _proxy->Body->GetAngularVelocity() * Rad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (_proxy) _proxy->Body->SetAngularVelocity(degreesPerSecond * Deg2Rad);
}

void Rigidbody2D::MovePosition(Vector2 target) {
    // With no body to carry there, the move happens at once as a teleport.
    if (!_proxy) {
        SetPosition(target);
        return;
    }
    _proxy->HasMoveTarget = true;
    _proxy->MoveTarget = ToB2(target);
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!_proxy) {
        SetRotation(degrees);
        return;
    }
    _proxy->HasMoveAngle = true;
    _proxy->MoveAngle = degrees * Deg2Rad;
}

Vector2 Rigidbody2D::nextPosition() const {
    // With the body at (1, 2), one mover targets (3, 2); a second reads that here, adds 1 to y and
    // targets (3, 3), keeping both moves.
    if (_proxy && _proxy->HasMoveTarget) return ToVector(_proxy->MoveTarget);
    return position();
}

float Rigidbody2D::nextRotation() const {
    if (_proxy && _proxy->HasMoveAngle) return _proxy->MoveAngle * Rad2Deg;
    return rotation();
}

void Rigidbody2D::AddForce(Vector2 force) {
    // Passing true wakes a sleeping body, which would otherwise ignore the force.
    if (_proxy) _proxy->Body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddImpulse(Vector2 impulse) {
    if (_proxy) _proxy->Body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

bool Rigidbody2D::IsAwake() const {
    return _proxy && _proxy->Body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (_proxy) _proxy->Body->SetAwake(true);
}

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.Field("_bodyType", &Rigidbody2D::_bodyType);
    // Past these a body's speed overflows within a step.
    t.Field("_gravityScale", &Rigidbody2D::_gravityScale, {-1000, 1000});
    t.Field("_fixedRotation", &Rigidbody2D::_fixedRotation);
    t.Field("_isBullet", &Rigidbody2D::_isBullet);
    t.Field("_linearDrag", &Rigidbody2D::_linearDrag, {-1e4, 1e4});
    t.Field("_angularDrag", &Rigidbody2D::_angularDrag, {-1e4, 1e4});
    t.Field("_material", &Rigidbody2D::_material);
    t.Operation("WakeUp", &Rigidbody2D::WakeUp);
}

// The numbers must match the values of the BodyType enumerators.
ENGINE_REGISTER_ENUM(Rigidbody2D::BodyType, {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}});
ENGINE_REGISTER_COMPONENT(Rigidbody2D);

}  // namespace engine
