/*
 * Keeps descriptions of types and enums for lookup by name or type, and calls operations on
 * objects by name. Registration fills the maps. A field or operation lookup then starts at one
 * TypeInfo and climbs through Base, which asks the registry for the parent at each step.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::String:
            return "string";
    }
    return "?";
}

const TypeInfo* TypeInfo::Base() const {
    // A baseType of void stands for no base. A base that is not registered also yields null, so
    // the chain ends there.
    if (baseType == std::type_index(typeid(void))) return nullptr;
    return TypeRegistry::Get().Find(baseType);
}

const FieldInfo* TypeInfo::FindField(const std::string& field, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->Base()) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == field) {
                // Derived types are searched first, so their field hides a base field of the same
                // name; owner reports which type declared the match.
                if (owner) *owner = t;
                return &f;
            }
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& op, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->Base()) {
        for (const OperationInfo& o : t->operations) {
            if (o.name == op) {
                if (owner) *owner = t;
                return &o;
            }
        }
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == &other) return true;
    return false;
}

bool TypeInfo::CallOperation(Object& object, const std::string& op, const Argument& arg) const {
    const TypeInfo* owner = nullptr;
    const OperationInfo* info = FindOperation(op, &owner);
    if (!info) return false;
    // The function belongs to the type that declared the operation, so that type's toSelf must
    // convert the pointer, even when the call came through a derived type.
    info->call(owner->toSelf(&object), arg);
    return true;
}

const int* EnumInfo::Find(const std::string& member) const {
    for (auto& [n, v] : members)
        if (n == member) return &v;
    return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Register(TypeInfo info) {
    if (_byName.count(info.name)) {
        Debug::LogError("Type registered twice: " + info.name);
        return;
    }
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    // Both maps refer to one heap object, so pointers handed out stay valid as the maps grow. The
    // type entry is stored first because the next line moves owned away.
    _byType[owned->type] = owned.get();
    _byName[owned->name] = std::move(owned);
}

void TypeRegistry::RegisterEnum(std::type_index type, EnumInfo info) {
    // Unlike Register, a second call for the same type replaces the first.
    _enums[type] = std::move(info);
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = _enums.find(type);
    return it == _enums.end() ? nullptr : &it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : _byName) out.push_back(t.get());
    return out;
}

}  // namespace engine
