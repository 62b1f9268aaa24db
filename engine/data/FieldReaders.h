// Readers that turn a content value into a field of a given C++ type. Plain
// overloads cover the value kinds; templates cover enums, references, lists
// and registered structs. A module above data adds a value kind of its own
// (anim's AnimationCurve) by declaring, next to the type, a ReadField
// overload and a FieldKindLabel(const T*) naming it; binding finds both by
// argument-dependent lookup.
#pragma once

#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/BindContext.h"

namespace engine {

// The values a number field accepts where its kind alone allows too much (a
// particle rate past what any frame can emit), declared with the field.
struct FieldRange {
    double min;
    double max;
};
// True when the number `n` lies in `range`; otherwise reports it, as `what`
// ("an integer") with the range, and returns false.
bool CheckRange(const DataNode& n, BindContext& c, const FieldRange& range, const char* what);
// A number, or a whole number, of `n` within `range` into `out`; false, with the fault
// reported, for anything else. A whole number is checked as written, before any cast
// could wrap it.
bool ReadNumberIn(const DataNode& n, BindContext& c, const FieldRange& range, double& out);
bool ReadWholeIn(const DataNode& n, BindContext& c, const FieldRange& range, double& out);
// CheckRange on every number of `n`, and of the lists in it (not of objects):
// a number, a vector or a list of vectors.
bool CheckNumbers(const DataNode& n, BindContext& c, const FieldRange& range, const char* what);
// False, with each reported, when `n` or an entry of the list `n` is null where
// the field (of kind `kind`) requires a reference.
bool RejectNullReferences(const DataNode& n, BindContext& c, const std::string& kind);
// A number for messages: whole numbers without a fraction.
std::string NumberText(double value);

void ReadField(const DataNode& n, BindContext& c, int& out);
void ReadField(const DataNode& n, BindContext& c, float& out);
void ReadField(const DataNode& n, BindContext& c, bool& out);
void ReadField(const DataNode& n, BindContext& c, std::string& out);
void ReadField(const DataNode& n, BindContext& c, Vector2& out);
void ReadField(const DataNode& n, BindContext& c, Vector3& out);
void ReadField(const DataNode& n, BindContext& c, Color& out);
void ReadField(const DataNode& n, BindContext& c, EventList& out);
void ReadField(const DataNode& n, BindContext& c, Argument& out);
// Whether an operation taking `want` can be called with `have` (an int where a float is taken).
bool ArgumentFits(ArgKind want, const Argument& have);

// Reads a list of `minCount` to `maxCount` numbers into `out`; false, with
// `what` expected, when the value is anything else.
bool ReadNumbers(const DataNode& n, BindContext& c, float* out, int minCount, int maxCount,
                 const char* what);
bool ReadEnumValue(const DataNode& n, BindContext& c, std::type_index type, int& out);
void ReadStruct(const DataNode& n, BindContext& c, std::type_index type, void* out);
std::string LabelOf(std::type_index type);

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// A null value clears the reference without an error. Otherwise the context does the lookup, and a
// failed lookup also leaves the reference empty.
template <class T>
void ReadField(const DataNode& n, BindContext& c, Ref<T>& out) {
    if (n.IsNull()) {
        out.Reset();
        return;
    }
    // Carries what the non-template resolver needs to know of T: its identity, a label for
    // messages and a test. The test is a dynamic_cast, so an object of a class derived from T is
    // accepted too.
    RefTarget target{typeid(T), LabelOf(typeid(T)),
                     [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }};
    Object* found = c.ResolveRef(n, target);
    out.Reset(found ? dynamic_cast<T*>(found) : nullptr);
}

// A value that is not a list leaves the old contents alone. Otherwise the old contents go and the
// size follows the data, so an element that fails to read still keeps its place and its neighbours
// keep their indexes.
template <class T>
void ReadField(const DataNode& n, BindContext& c, std::vector<T>& out) {
    if (!n.IsArray()) {
        c.Expected(n, "a list");
        return;
    }
    out.clear();
    out.resize(n.Size());
    for (int i = 0; i < n.Size(); ++i) ReadField(n.At(i), c, out[i]);
}

// Less specialised than the Ref and vector templates, so it is chosen only when neither those nor
// a plain overload fit. An enum field keeps its former value when the read fails.
template <class T>
void ReadField(const DataNode& n, BindContext& c, T& out) {
    if constexpr (std::is_enum_v<T>) {
        int v = 0;
        if (ReadEnumValue(n, c, typeid(T), v)) out = static_cast<T>(v);
    } else {
        ReadStruct(n, c, typeid(T), &out);
    }
}

// What a field of type T holds, in words, for messages and listings.
template <class T>
std::string FieldKindName() {
    if constexpr (std::is_same_v<T, int>)
        return "int";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_same_v<T, Vector2>)
        return "Vector2";
    else if constexpr (std::is_same_v<T, Vector3>)
        return "Vector3";
    else if constexpr (std::is_same_v<T, Color>)
        return "Color";
    else if constexpr (requires { FieldKindLabel(static_cast<const T*>(nullptr)); })
        return FieldKindLabel(static_cast<const T*>(nullptr));
    else if constexpr (std::is_same_v<T, EventList>)
        return "EventList";
    else if constexpr (IsRef<T>::value)
        return "reference to " + LabelOf(typeid(typename T::element_type));
    else if constexpr (IsVector<T>::value)
        return "list of " + FieldKindName<typename T::value_type>();
    else
        return LabelOf(typeid(T));
}

}  // namespace engine
