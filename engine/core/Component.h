// Base of every behaviour attached to a GameObject. The hooks are called by the
// runtime in the fixed lifecycle and frame order; each is empty by default.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Collision2D;
class Sequence;
struct TypeInfo;

// Which per-frame hooks a component type overrides, so the runtime walks
// only the components that have something to do in each phase.
enum TickPhase : unsigned char {
    TickUpdate = 1,
    TickFixedUpdate = 2,
    TickLateUpdate = 4,
    TickApplicationPause = 8,
    TickAll = 15,
};

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    // Safe on a detached object too: OnEnable waits for the attach.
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

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enabledCalled = false;  // OnEnable delivered and OnDisable still owed
    unsigned char _tickMask = TickAll;
};

namespace detail {
// A hook counts as overridden when naming it through T gives another class's
// member; a hook T declares non-public cannot be named and counts as overridden.
#define ENGINE_TICK_BIT(HOOK, SIGNATURE, BIT)                                      \
    if constexpr (requires { &T::HOOK; }) {                                        \
        if constexpr (!std::is_same_v<decltype(&T::HOOK), SIGNATURE>) mask |= BIT; \
    } else {                                                                       \
        mask |= BIT;                                                               \
    }

template <class T>
constexpr unsigned char TickMaskOf() {
    unsigned char mask = 0;
    ENGINE_TICK_BIT(Update, void(Component::*)(), TickUpdate)
    ENGINE_TICK_BIT(FixedUpdate, void(Component::*)(), TickFixedUpdate)
    ENGINE_TICK_BIT(LateUpdate, void(Component::*)(), TickLateUpdate)
    ENGINE_TICK_BIT(OnApplicationPause, void(Component::*)(bool), TickApplicationPause)
    return mask;
}
#undef ENGINE_TICK_BIT
}  // namespace detail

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
