// The properties animation clips may drive, by component type and property
// name, so the animator knows nothing of the UI or render classes. Each module
// registers its own; Transform and GameObject.active are built in.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Object;

struct AnimatedProperty {
    std::string componentType;  // registered component name, or "GameObject"
    std::string propertyName;   // "localPosition.x", "color.a", ...
    std::function<void(Object& target, float value)> setter;
    std::function<float(const Object& target)> getter;
    // Finds the target on an object; null means the first component of componentType.
    std::function<Object*(GameObject&)> find;
};

class AnimatedProperties {
public:
    static void Register(AnimatedProperty property);
    static const AnimatedProperty* Find(const std::string& componentType,
                                        const std::string& propertyName);
    static std::vector<std::string> NamesFor(const std::string& componentType);
    // The object `property` drives on `object`, or null when it has none.
    static Object* Target(const AnimatedProperty& property, GameObject& object);

    // Registers a property of component type T through typed accessors.
    template <class T>
    static void Register(const std::string& componentType, const std::string& propertyName,
                         void (*set)(T&, float), float (*get)(const T&));
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
void AnimatedProperties::Register(const std::string& componentType, const std::string& propertyName,
                                  void (*set)(T&, float), float (*get)(const T&)) {
    Register(AnimatedProperty{componentType, propertyName,
                              [set](Object& o, float v) { set(static_cast<T&>(o), v); },
                              [get](const Object& o) { return get(static_cast<const T&>(o)); },
                              [](GameObject& g) -> Object* { return g.GetComponent<T>(); }});
}
}  // namespace engine
