/*
 * Keeps one process-wide table that maps a component type and property name to functions that
 * read, write and locate the property. The table is created on first use with the Transform axes
 * and the GameObject active flag already in it, and Register adds to it or replaces entries. A
 * caller looks up an entry with Find, passes it to Target to get the object it drives, then hands
 * that object to the entry's setter or getter. Those functions downcast without a check, so they
 * must receive an object of the registered type.
 */
#include "engine/anim/AnimatedProperties.h"

#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
using Table = std::map<std::pair<std::string, std::string>, AnimatedProperty>;

// Returns a reference so a setter can overwrite one axis in place. 0 is x, 1 is y and any other
// number is z.
template <int Axis>
float& AxisOf(Vector3& v) {
    return Axis == 0 ? v.x : Axis == 1 ? v.y : v.z;
}
template <int Axis>
float AxisOf(const Vector3& v) {
    return Axis == 0 ? v.x : Axis == 1 ? v.y : v.z;
}

template <int Axis>
void AddTransformAxes(Table& table, const char* axis) {
    // Takes plain function pointers. The lambdas passed below convert to them because they capture
    // nothing: Axis is a template argument, not a variable.
    auto add = [&](const std::string& name, void (*set)(Transform&, float),
                   float (*get)(const Transform&)) {
        AnimatedProperty p{"Transform", name,
                           [set](Object& o, float v) { set(static_cast<Transform&>(o), v); },
                           [get](const Object& o) { return get(static_cast<const Transform&>(o)); },
                           [](GameObject& g) -> Object* { return &g.transform(); }};
        // std::move is only a cast here; the key copies both names before the assignment empties
        // p.
        table[{p.componentType, p.propertyName}] = std::move(p);
    };
    add(
        std::string("localPosition.") + axis,
        [](Transform& t, float v) {
            // Reads the whole vector, changes one axis and writes it back, so separate x, y and z
            // curves do not erase each other's values.
            Vector3 p = t.localPosition();
            AxisOf<Axis>(p) = v;
            t.SetLocalPosition(p);
        },
        [](const Transform& t) { return AxisOf<Axis>(t.localPosition()); });
    add(
        std::string("localScale.") + axis,
        [](Transform& t, float v) {
            Vector3 s = t.localScale();
            AxisOf<Axis>(s) = v;
            t.SetLocalScale(s);
        },
        [](const Transform& t) { return AxisOf<Axis>(t.localScale()); });
    add(
        std::string("localEulerAngles.") + axis,
        [](Transform& t, float v) {
            Vector3 e = t.localEulerAngles();
            AxisOf<Axis>(e) = v;
            t.SetLocalEulerAngles(e);
        },
        [](const Transform& t) { return AxisOf<Axis>(t.localEulerAngles()); });
}

Table& Properties() {
    // A function-local static is built on the first call, so registration during static
    // initialisation finds the table ready whatever the order.
    static Table table = [] {
        Table t;
        AddTransformAxes<0>(t, "x");
        AddTransformAxes<1>(t, "y");
        AddTransformAxes<2>(t, "z");
        // Above 0.5 is active, so a linear fade of the flag switches halfway.
        t[{"GameObject", "active"}] = AnimatedProperty{
            "GameObject", "active",
            [](Object& o, float v) { static_cast<GameObject&>(o).SetActive(v > 0.5f); },
            [](const Object& o) {
                return static_cast<const GameObject&>(o).activeSelf() ? 1.0f : 0.0f;
            },
            [](GameObject& g) -> Object* { return &g; }};
        return t;
    }();
    return table;
}
}  // namespace

void AnimatedProperties::Register(AnimatedProperty property) {
    // The key is copied out before the property is moved from. Registering the same pair again
    // replaces the earlier entry.
    auto key = std::make_pair(property.componentType, property.propertyName);
    Properties()[key] = std::move(property);
}

const AnimatedProperty* AnimatedProperties::Find(const std::string& componentType,
                                                 const std::string& propertyName) {
    auto& table = Properties();
    auto it = table.find({componentType, propertyName});
    // Map nodes stay put when others are inserted, so the pointer remains valid as more properties
    // are registered.
    return it == table.end() ? nullptr : &it->second;
}

std::vector<std::string> AnimatedProperties::NamesFor(const std::string& componentType) {
    std::vector<std::string> names;
    // The map is ordered by its key, so the names come out sorted, with localEulerAngles.x ahead
    // of localPosition.x.
    for (auto& [key, p] : Properties())
        if (key.first == componentType) names.push_back(key.second);
    return names;
}

Object* AnimatedProperties::Target(const AnimatedProperty& property, GameObject& object) {
    // A property's own finder wins. Without one the type name is looked up in the registry, and an
    // unregistered name gives null.
    if (property.find) return property.find(object);
    const TypeInfo* type = TypeRegistry::Get().Find(property.componentType);
    return type ? object.FindComponent(*type) : nullptr;
}

}  // namespace engine
