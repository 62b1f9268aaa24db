// Base of every behaviour attached to a GameObject. The hooks are called by the
// runtime in the fixed lifecycle and frame order; each is empty by default.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Collision2D;
class Sequence;
struct TypeInfo;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    bool CompareTag(const std::string& tag) const;

    // Calls this component's registered operation `operation` after `delay`
    // seconds of scaled time.
    void Invoke(const std::string& operation, float delay);
    void CancelInvoke();
    void CancelInvoke(const std::string& operation);
    bool IsInvoking(const std::string& operation) const;

    // Runs `sequence` now up to its first wait; it ends with this component's
    // object being destroyed or deactivated.
    int StartSequence(Sequence sequence);
    void StopSequence(int id);
    void StopAllSequences();

    // The registered type of this component, or null for unregistered types.
    const TypeInfo* GetTypeInfo() const;
    std::string TypeName() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class ObjectTreeBuilder;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enabledCalled = false;  // OnEnable delivered and OnDisable still owed
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}
}  // namespace engine
