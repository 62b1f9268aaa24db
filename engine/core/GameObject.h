// A scene object: name, tag, layer, active flag, a Transform and an ordered
// list of components. Created and destroyed only through the Runtime.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
namespace detail {
template <class T>
constexpr unsigned char TickMaskOf();  // in Component.h
}
class Scene;
struct TypeInfo;

class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer);

    // Dereferences without a check; the Runtime sets _transform right after constructing the
    // object, before it attaches anything.
    Transform& transform() const { return *_transform; }
    Scene* scene() const { return _scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    // On a detached object (a loader's, before Runtime::AttachTree) only the
    // flag changes; the lifecycle calls come with the attach.
    void SetActive(bool active);

    // Awake and OnEnable may already have run when this returns: Attach reports the component to
    // the Runtime, which wakes it at once if the object is active in a scene.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(
            Attach(std::make_unique<T>(std::forward<A>(args)...), detail::TickMaskOf<T>()));
    }
    // Adds a component made by the registered factory of `type`.
    Component* AddComponent(const TypeInfo& type);

    // Returns the first live match in list order, whether or not the object is active, and null
    // when there is none.
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = Cast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = Cast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this object first, children in order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        // Returning true ends the walk, so the first match is the one kept.
        Walk(includeInactive, [&](Component* c) {
            if (!found) found = Cast<T>(c);
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(includeInactive, [&](Component* c) {
            if (auto* t = Cast<T>(c)) out.push_back(t);
            // False keeps the walk going, so matches from the whole subtree are gathered.
            return false;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    int ChildCount() const;
    GameObject* Child(int index) const;
    GameObject* Parent() const;
    Component* FindComponent(const TypeInfo& type) const;

    template <class T>
    static T* Cast(Component* c) {
        if (!IsLive(c)) return nullptr;
        // A final type is matched by its type alone, without the walk through every
        // base that a failing dynamic_cast makes: lookups run in frame ticks.
        if constexpr (std::is_final_v<T>)
            return HasExactType(c, typeid(T)) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }

    static bool IsLive(const Component* c);
    static bool HasExactType(const Component* c, const std::type_info& type);

private:
    friend class Runtime;
    friend class Transform;
    friend class Scene;

    GameObject();
    Component* Attach(std::unique_ptr<Component> component, unsigned char tickMask);
    // Visits components of this object and its descendants; stops when `fn` returns true.
    template <class F>
    bool Walk(bool includeInactive, F&& fn) const;
    template <class F>
    bool WalkBelow(bool includeInactive, F&& fn) const;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    // Not an owner: it points at the Transform that _components holds.
    Transform* _transform = nullptr;
    // Null while the object is detached. The Runtime sets it when the tree joins a scene, and
    // lifecycle callbacks wait until then.
    Scene* _scene = nullptr;
    // Held by pointer so that a component keeps its address while the vector grows.
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine

namespace engine {
template <class F>
bool GameObject::Walk(bool includeInactive, F&& fn) const {
    if (!includeInactive && !activeInHierarchy()) return false;
    return WalkBelow(includeInactive, fn);
}
// Below an active object a child is active by its own flag: asking each for the
// whole chain of its parents made a deep tree's walk cost its depth for every object.
template <class F>
bool GameObject::WalkBelow(bool includeInactive, F&& fn) const {
    for (auto& c : _components)
        if (fn(c.get())) return true;
    for (int i = 0, n = ChildCount(); i < n; ++i) {
        const GameObject* child = Child(i);
        if (!includeInactive && (!child->_activeSelf || child->isDestroyed())) continue;
        if (child->WalkBelow(includeInactive, fn)) return true;
    }
    return false;
}
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->Parent())
        if (auto* found = o->GetComponent<T>()) return found;
    return nullptr;
}
}  // namespace engine
