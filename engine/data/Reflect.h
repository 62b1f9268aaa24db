// Registration of a type's name, factory, serialized fields and operations.
// A component declares `static void Reflect(engine::TypeBuilder<T>&)` and its
// .cpp registers it with ENGINE_REGISTER_COMPONENT(T).
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/FieldReaders.h"

namespace engine {

namespace detail {
template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return ArgKind::Float;
    else
        return ArgKind::String;
}
template <class A>
std::decay_t<A> ArgValue(const Argument& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return a.kind == ArgKind::Bool ? a.b : a.i != 0;
    else if constexpr (std::is_enum_v<D>)
        return static_cast<D>(a.i);
    else if constexpr (std::is_integral_v<D>)
        return static_cast<D>(a.i);  // a float argument's whole part, held at the int's limits
    else if constexpr (std::is_floating_point_v<D>)
        return a.kind == ArgKind::Int ? static_cast<D>(a.i) : static_cast<D>(a.f);
    else
        return a.s;
}
}  // namespace detail

// Marks a reference field (or a list of references) the game cannot do
// without: `null` there is a content error, not a hole found in play.
struct RequiredTag {};
inline constexpr RequiredTag Required{};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // Only the id of the base is stored, so the base need not be registered yet; the order of
        // static constructors across source files is not fixed.
        _info.baseType = typeid(B);
        return *this;
    }

    // Members of a base class may be listed too, in the data's declared order.
    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member) {
        // The member may belong to a base C, but the closure casts to T, so the entry counts as
        // T's own field and needs a pointer to T.
        static_assert(std::is_base_of_v<C, T>);
        _info.fields.push_back(
            {name, FieldKindName<M>(), [member](void* self, const DataNode& n, BindContext& c) {
                 ReadField(n, c, static_cast<T*>(self)->*member);
             }});
        return *this;
    }

    // A field whose numbers (its own, or each of a vector's or a list's) must lie in
    // `range`; checked before anything is stored.
    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member, FieldRange range) {
        static_assert(std::is_base_of_v<C, T>);
        const char* what = std::is_same_v<M, int> ? "an integer" : "a number";
        _info.fields.push_back(
            {name,
             FieldKindName<M>() + " of " + NumberText(range.min) + " to " + NumberText(range.max),
             [member, range, what](void* self, const DataNode& n, BindContext& c) {
                 if (!CheckNumbers(n, c, range, what)) return;
                 ReadField(n, c, static_cast<T*>(self)->*member);
             }});
        return *this;
    }

    // A list that must hold at least `minimum` entries, `why` saying what they
    // stand for ("one per language"); a shorter list is a content error.
    template <class E, class C>
    TypeBuilder& Field(const char* name, std::vector<E> C::*member, int minimum, const char* why) {
        static_assert(std::is_base_of_v<C, T>);
        _info.fields.push_back(
            {name, FieldKindName<std::vector<E>>() + ", at least " + std::to_string(minimum),
             [member, minimum, why](void* self, const DataNode& n, BindContext& c) {
                 ReadField(n, c, static_cast<T*>(self)->*member);
                 if (n.IsArray() && n.Size() < minimum)
                     c.Error(n, "expected at least " + std::to_string(minimum) + " entries (" +
                                    why + "), found " + std::to_string(n.Size()));
             }});
        return *this;
    }

    // A reference, or a list of them, that may not be null: t.Field("_exit", &T::_exit, Required).
    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member, RequiredTag) {
        static_assert(std::is_base_of_v<C, T>);
        static_assert(IsRef<M>::value || IsVector<M>::value, "only references may be required");
        _info.fields.push_back({name, FieldKindName<M>() + ", never null",
                                [member](void* self, const DataNode& n, BindContext& c) {
                                    if (!RejectNullReferences(n, c, FieldKindName<M>())) return;
                                    ReadField(n, c, static_cast<T*>(self)->*member);
                                }});
        return *this;
    }

    // A field whose value `check` looks at once it has read cleanly (a path that must
    // name a loadable file), reporting what is wrong to the context.
    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member,
                       void (*check)(const DataNode& n, BindContext& c, const M& value)) {
        static_assert(std::is_base_of_v<C, T>);
        _info.fields.push_back({name, FieldKindName<M>(),
                                [member, check](void* self, const DataNode& n, BindContext& c) {
                                    const size_t before = c.errors().size();
                                    M& field = static_cast<T*>(self)->*member;
                                    ReadField(n, c, field);
                                    if (c.errors().size() == before) check(n, c, field);
                                }});
        return *this;
    }

    // For methods without a parameter; an argument that is passed anyway is ignored.
    template <class C>
    TypeBuilder& Operation(const char* name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        _info.operations.push_back({name, ArgKind::None, [fn](void* self, const Argument&) {
                                        (static_cast<T*>(self)->*fn)();
                                    }});
        return *this;
    }
    // The parameter type is deduced from the method, so the recorded kind and the conversion at
    // the call cannot drift apart.
    template <class C, class A>
    TypeBuilder& Operation(const char* name, void (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        _info.operations.push_back(
            {name, detail::ArgKindOf<A>(), [fn](void* self, const Argument& a) {
                 (static_cast<T*>(self)->*fn)(detail::ArgValue<A>(a));
             }});
        return *this;
    }

private:
    TypeInfo& _info;
};

// Fills in the basics before running reflect, which may be null for a type without fields or
// operations.
template <class T>
TypeInfo MakeTypeInfo(const char* name, TypeKind kind, void (*reflect)(TypeBuilder<T>&)) {
    TypeInfo info;
    info.name = name;
    info.kind = kind;
    info.type = typeid(T);
    if constexpr (std::is_base_of_v<Object, T>) {
        // Abstract types and those without a default constructor still get registered, so they can
        // serve as a base or a reference target, but without a factory.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.factory = [] { return std::unique_ptr<Object>(new T()); };
        info.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
        // The dynamic_cast yields the address of the T part, which the closures made by
        // TypeBuilder<T> rely on; it is null if the object is not a T.
        info.toSelf = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        if constexpr (std::is_base_of_v<Component, T>) info.tickMask = detail::TickMaskOf<T>();
    } else {
        // Types outside the Object family have nothing to cast, so the pointer passes through
        // unchanged.
        info.toSelf = [](Object* o) -> void* { return o; };
    }
    if (reflect) {
        TypeBuilder<T> builder(info);
        reflect(builder);
    }
    return info;
}

// Exists for its constructor's side effect: a static instance registers the type during static
// initialisation.
template <class T>
struct Registrar {
    Registrar(const char* name, TypeKind kind, void (*reflect)(TypeBuilder<T>&)) {
        TypeRegistry::Get().Register(MakeTypeInfo<T>(name, kind, reflect));
    }
};

struct EnumRegistrar {
    EnumRegistrar(std::type_index type, EnumInfo info) {
        TypeRegistry::Get().RegisterEnum(type, std::move(info));
    }
};

}  // namespace engine

// Two levels are needed so that __COUNTER__ is expanded before it is pasted; a direct ## would
// give every registrar in a file the same name.
#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// The registered name is the argument exactly as written, and content must use the same spelling.
// T::Reflect must be accessible from namespace scope.
#define ENGINE_REGISTER_COMPONENT(T)                                             \
    static const ::engine::Registrar<T> ENGINE_CONCAT(kRegistrar_, __COUNTER__)( \
        #T, ::engine::TypeKind::Component, &T::Reflect)
#define ENGINE_REGISTER_ASSET(T)                                                 \
    static const ::engine::Registrar<T> ENGINE_CONCAT(kRegistrar_, __COUNTER__)( \
        #T, ::engine::TypeKind::Asset, &T::Reflect)
#define ENGINE_REGISTER_STRUCT(T)                                                \
    static const ::engine::Registrar<T> ENGINE_CONCAT(kRegistrar_, __COUNTER__)( \
        #T, ::engine::TypeKind::Struct, &T::Reflect)
// Registers under an explicit name, for nested types: ENGINE_REGISTER_NAMED(A::B, "B", Component)
#define ENGINE_REGISTER_NAMED(T, NAME, KIND)                                     \
    static const ::engine::Registrar<T> ENGINE_CONCAT(kRegistrar_, __COUNTER__)( \
        NAME, ::engine::TypeKind::KIND, &T::Reflect)
// Enum members by name: ENGINE_REGISTER_ENUM(LevelRank, {{"None", 0}, {"S", 1}})
#define ENGINE_REGISTER_ENUM(T, ...)                                                  \
    static const ::engine::EnumRegistrar ENGINE_CONCAT(kEnumRegistrar_, __COUNTER__)( \
        typeid(T), ::engine::EnumInfo{#T, __VA_ARGS__})
