/*
 * Changes an object's active state, adds components to it and answers questions about its place in
 * the hierarchy. Both ways of adding a component end in Attach, which takes ownership and fills in
 * the tick mask and back pointer before the current Runtime hears of it. Whether an object is
 * active is worked out on demand by climbing its parents, so SetActive compares the answer before
 * and after it changes the flag.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

bool GameObject::IsLive(const Component* c) {
    return c && !c->isDestroyed();
}

bool GameObject::HasExactType(const Component* c, const std::type_info& type) {
    // typeid of a dereferenced pointer reads the dynamic type, so `c` must not be null; Cast makes
    // sure of that through IsLive.
    return typeid(*c) == type;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->Parent())
        if (!o->_activeSelf) return false;
    return !isDestroyed();
}

void GameObject::SetActive(bool active) {
    if (isDestroyed() || active == _activeSelf) return;
    bool wasActive = activeInHierarchy();
    _activeSelf = active;
    bool nowActive = activeInHierarchy();
    Runtime* rt = Runtime::Current();
    // Under an inactive parent both answers are false, so the flag changes and the runtime is not
    // called.
    if (!_scene || !rt || wasActive == nowActive) return;
    if (nowActive) {
        rt->Activate(*this);
    } else {
        // OnDisable goes to what was active, so flip back while they hear it.
        _activeSelf = true;
        rt->Deactivate(*this);
        _activeSelf = false;
    }
}

void GameObject::SetLayer(int layer) {
    _layer = (layer >= 0 && layer < 32) ? layer : 0;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (type.kind != TypeKind::Component || !type.factory) return nullptr;
    std::unique_ptr<Object> made = type.factory();
    auto* component = dynamic_cast<Component*>(made.get());
    if (!component) return nullptr;
    // Ownership passes to a Component pointer only after the cast succeeds; on the failing path
    // `made` still owns the object and frees it.
    made.release();
    return Attach(std::unique_ptr<Component>(component), type.tickMask);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, unsigned char tickMask) {
    Component* c = component.get();
    c->_tickMask = tickMask;
    c->_gameObject = this;
    _components.push_back(std::move(component));
    if (Runtime* rt = Runtime::Current()) rt->OnComponentAttached(*c);
    return c;
}

Component* GameObject::FindComponent(const TypeInfo& type) const {
    for (auto& c : _components)
        if (!c->isDestroyed() && type.isInstance && type.isInstance(c.get())) return c.get();
    return nullptr;
}

int GameObject::ChildCount() const {
    return _transform->childCount();
}
GameObject* GameObject::Child(int index) const {
    return &_transform->GetChild(index)->gameObject();
}
GameObject* GameObject::Parent() const {
    // `_transform` starts null, and an object without one counts as a root.
    Transform* p = _transform ? _transform->parent() : nullptr;
    return p ? &p->gameObject() : nullptr;
}

}  // namespace engine
