// Position, rotation and scale of a GameObject and its place in the hierarchy.
// Rotations are Euler angles in degrees; 2D uses the angle about z.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
public:
    Transform* parent() const { return _parent; }
    const std::vector<Transform*>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    Transform* Find(const std::string& childName) const;
    // Keeps the world pose when `worldPositionStays`, as level scripts expect.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;

    const Vector3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p);
    const Vector3& localEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(const Vector3& e);
    const Vector3& localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s);

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& world);
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Vector3& euler);

    const Matrix2D& localToWorldMatrix() const;
    Matrix2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector2 TransformPoint(Vector2 local) const {
        return localToWorldMatrix().MultiplyPoint(local);
    }
    Vector2 InverseTransformPoint(Vector2 world) const {
        return worldToLocalMatrix().MultiplyPoint(world);
    }
    Vector2 TransformDirection(Vector2 local) const;
    Vector2 up() const { return TransformDirection({0, 1}); }
    Vector2 right() const { return TransformDirection({1, 0}); }

    // Watched transforms report their changes to the runtime, so systems that
    // mirror them (static colliders) update before the next step.
    void AddWatch() { ++_watchCount; }
    void RemoveWatch() { --_watchCount; }

private:
    friend class GameObject;
    friend class Runtime;

    void MarkChanged();
    void DetachFromParent();

    Vector3 _localPosition;
    Vector3 _localEuler;
    Vector3 _localScale = Vector3::one();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Matrix2D _world;
    mutable bool _worldDirty = true;
    int _watchCount = 0;
};

}  // namespace engine
