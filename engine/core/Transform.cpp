/*
 * Stores each pose relative to the parent and derives world values by walking up the parent chain.
 * The 2D world matrix is cached; every setter ends in MarkChanged, which makes the matrices of the
 * whole subtree stale, and the next read rebuilds them. Depth, angles and scale are combined
 * separately from the matrix, by plain sums and products.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[index];
}

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* c : _children)
        if (c->gameObject().name() == childName) return c;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    // A root has no sibling list here, so each root answers 0.
    if (!_parent) return 0;
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    std::erase(_parent->_children, this);
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Walks up from the new parent; meeting this transform means the parent is one of its own
    // descendants or itself.
    for (Transform* p = parent; p; p = p->_parent)
        if (p == this) return;  // would make a cycle
    // The world pose must be read before the links change, because these getters go through the
    // current parent chain.
    Vector3 worldPos = position();
    Vector3 worldEuler = eulerAngles();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    if (worldPositionStays) {
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        // A world scale of 2 under a parent scale of 4 gives a local 0.5. On an axis where the
        // parent's scale is 0 no local value could restore it, so the world value is taken as it
        // is.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        _localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                       safeDiv(worldScale.z, ps.z)};
        Vector3 pe = parent ? parent->eulerAngles() : Vector3::zero();
        // Inverse of the sum in eulerAngles: world 30 under a parent at 90 gives a local -60.
        _localEuler = {worldEuler.x - pe.x, worldEuler.y - pe.y, worldEuler.z - pe.z};
        MarkChanged();
        // Converts the saved position through the new parent's inverse matrix and subtracts the
        // parents' depths.
        SetPosition(worldPos);
    } else {
        // Local values stay as they were, so the object moves to the same offset from its new
        // parent.
        MarkChanged();
    }
}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    MarkChanged();
}

void Transform::SetLocalEulerAngles(const Vector3& e) {
    _localEuler = e;
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    MarkChanged();
}

const Matrix2D& Transform::localToWorldMatrix() const {
    if (_worldDirty) {
        // Turning 180 degrees about x or y mirrors the 2D picture.
        float sx = _localScale.x * Mathf::Cos(_localEuler.y * Deg2Rad);
        // With a scale of 2 and x at 180 degrees the factor is -2, which flips the picture top to
        // bottom; near 90 degrees it shrinks towards 0.
        float sy = _localScale.y * Mathf::Cos(_localEuler.x * Deg2Rad);
        Matrix2D local =
            Matrix2D::TRS({_localPosition.x, _localPosition.y}, _localEuler.z, {sx, sy});
        // The recursive call refreshes stale ancestors first, so a clean matrix implies clean
        // matrices all the way up.
        _world = _parent ? _parent->localToWorldMatrix() * local : local;
        _worldDirty = false;
    }
    return _world;
}

Vector3 Transform::position() const {
    const Matrix2D& m = localToWorldMatrix();
    float z = _localPosition.z;
    // Depth is a plain sum, untouched by scale or rotation: local 1 under a parent at -3 gives -2.
    for (Transform* p = _parent; p; p = p->_parent) z += p->_localPosition.z;
    return {m.tx, m.ty, z};
}

void Transform::SetPosition(const Vector3& world) {
    Vector2 local =
        _parent ? _parent->InverseTransformPoint({world.x, world.y}) : Vector2{world.x, world.y};
    float z = world.z;
    for (Transform* p = _parent; p; p = p->_parent) z -= p->_localPosition.z;
    SetLocalPosition({local.x, local.y, z});
}

Vector3 Transform::eulerAngles() const {
    Vector3 e = _localEuler;
    for (Transform* p = _parent; p; p = p->_parent) e = e + p->_localEuler;
    return {Mathf::WrapAngle(e.x), Mathf::WrapAngle(e.y), Mathf::WrapAngle(e.z)};
}

void Transform::SetEulerAngles(const Vector3& world) {
    Vector3 pe = _parent ? _parent->eulerAngles() : Vector3::zero();
    SetLocalEulerAngles({world.x - pe.x, world.y - pe.y, world.z - pe.z});
}

void Transform::SetPositionAndRotation(const Vector3& position, const Vector3& euler) {
    SetEulerAngles(euler);
    SetPosition(position);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    // Multiplied axis by axis without regard to rotation, so a turned parent with uneven scale is
    // only approximated.
    for (Transform* p = _parent; p; p = p->_parent)
        s = {s.x * p->_localScale.x, s.y * p->_localScale.y, s.z * p->_localScale.z};
    return s;
}

Vector2 Transform::TransformDirection(Vector2 local) const {
    // Uses the summed z angle alone; scale, position and the mirroring in the matrix do not affect
    // a direction.
    return Vector2::Rotate(local, eulerAngles().z);
}

void Transform::MarkChanged() {
    _worldDirty = true;
    if (_watchCount > 0)
        if (Runtime* rt = Runtime::Current()) rt->NoteTransformChanged(*this);
    // Does not stop at a child that is already stale, so watched descendants are reported for
    // every change.
    for (Transform* c : _children) c->MarkChanged();
}

}  // namespace engine
