// The name-to-type registry behind scene loading, delayed calls by name,
// animation events and event lists set in content: each type's factory,
// serialized fields and invokable operations.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Object;
class DataNode;
class BindContext;

enum class ArgKind { None, Int, Float, Bool, String };

// The one optional argument of an operation.
struct Argument {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;

    static Argument None() { return {}; }
    static Argument Int(int v) { return {ArgKind::Int, v, static_cast<float>(v), v != 0, {}}; }
    static Argument Float(float v) {
        return {ArgKind::Float, Mathf::TruncateToInt(v), v, v != 0, {}};
    }
    static Argument Bool(bool v) { return {ArgKind::Bool, v ? 1 : 0, v ? 1.f : 0.f, v, {}}; }
    static Argument String(std::string v) { return {ArgKind::String, 0, 0, false, std::move(v)}; }
};

const char* ArgKindName(ArgKind kind);

struct FieldInfo {
    std::string name;
    std::string kind;  // what the data must hold, for error messages
    std::function<void(void* self, const DataNode& node, BindContext& ctx)> bind;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(void* self, const Argument& arg)> call;
};

enum class TypeKind { Component, Asset, Struct };

struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Component;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    std::function<std::unique_ptr<Object>()> factory;  // components and assets
    std::function<bool(const Object*)> isInstance;
    std::function<void*(Object*)> toSelf;  // Object* to a pointer of this exact type
    unsigned char tickMask = 0xFF;         // the frame hooks a component type overrides
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const TypeInfo* Base() const;
    // Searches this type, then its registered bases. `owner` receives the type declaring it.
    const FieldInfo* FindField(const std::string& field, const TypeInfo** owner = nullptr) const;
    const OperationInfo* FindOperation(const std::string& op,
                                       const TypeInfo** owner = nullptr) const;
    bool IsA(const TypeInfo& other) const;
    // Calls `op` on `object` (which must be of this type); false when there is no such operation.
    bool CallOperation(Object& object, const std::string& op, const Argument& arg) const;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> members;
    const int* Find(const std::string& member) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    void Register(TypeInfo info);
    void RegisterEnum(std::type_index type, EnumInfo info);
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>> _byName;
    std::map<std::type_index, TypeInfo*> _byType;
    std::map<std::type_index, EnumInfo> _enums;
};

}  // namespace engine
