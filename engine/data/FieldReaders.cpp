/*
 * Turns content values into C++ fields. A reader tests the kind of the value, then its range, and
 * only then takes it; a fault goes to the BindContext with the node it concerns, and reading
 * carries on, so one load can report many faults. The plain value readers leave the field as it
 * was on a fault. Lists of numbers share ReadNumbers, while enums and structs are looked up in the
 * TypeRegistry by their type_index. ReadStruct hands each key to the bind function of its field.
 */
#include "engine/data/FieldReaders.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"

namespace engine {

// The fixed names come first, then registered types, then registered enums. A type found in none
// of them falls back to the name the compiler gives it, so a message still has something to show.
std::string LabelOf(std::type_index type) {
    if (type == typeid(GameObject)) return "GameObject";
    if (type == typeid(Transform)) return "Transform";
    if (type == typeid(Template)) return "template";
    if (const TypeInfo* info = TypeRegistry::Get().Find(type)) return info->name;
    if (const EnumInfo* e = TypeRegistry::Get().FindEnum(type)) return e->name;
    return type.name();
}

std::string NumberText(double value) {
    // The size test keeps the cast within long long and leaves infinity to the other branch: 3.0
    // gives "3", 0.5 keeps its fraction.
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return Format("{}", static_cast<long long>(value));
    return Format("{}", value);
}

bool CheckRange(const DataNode& n, BindContext& c, const FieldRange& range, const char* what) {
    const double v = n.AsDouble();
    // Both ends are included. Anything but a number reads as 0 here, so callers test the kind
    // first.
    if (v >= range.min && v <= range.max) return true;
    c.Error(n, Format("expected {} from {} to {}, found {}", what, NumberText(range.min),
                      NumberText(range.max), n.Text()));
    return false;
}

bool ReadNumberIn(const DataNode& n, BindContext& c, const FieldRange& range, double& out) {
    if (!n.IsNumber()) {
        c.Expected(n, "a number");
        return false;
    }
    if (!CheckRange(n, c, range, "a number")) return false;
    out = n.AsDouble();
    return true;
}

bool ReadWholeIn(const DataNode& n, BindContext& c, const FieldRange& range, double& out) {
    if (!n.IsInteger()) {
        c.Expected(n, "a whole number");
        return false;
    }
    if (!CheckRange(n, c, range, "a whole number")) return false;
    out = n.AsDouble();
    return true;
}

bool CheckNumbers(const DataNode& n, BindContext& c, const FieldRange& range, const char* what) {
    // A value that is neither a number nor a list passes, as its kind is for the field's own
    // reader to judge. The recursive call stands before inRange, so entries after a bad one are
    // still checked and reported.
    if (n.IsNumber()) return CheckRange(n, c, range, what);
    bool inRange = true;
    for (int i = 0; n.IsArray() && i < n.Size(); ++i)
        inRange = CheckNumbers(n.At(i), c, range, what) && inRange;
    return inRange;
}

namespace {
// A double holds both int limits exactly, so the comparison in CheckRange does not round at the
// edges.
constexpr FieldRange kIntRange{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
constexpr FieldRange kFloatRange{-std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::max()};
}  // namespace

void ReadField(const DataNode& n, BindContext& c, int& out) {
    if (!n.IsInteger()) return c.Expected(n, "an integer");
    // AsInt saturates, so without the check 3000000000 would quietly become 2147483647.
    if (CheckRange(n, c, kIntRange, "an integer")) out = n.AsInt();
}

void ReadField(const DataNode& n, BindContext& c, float& out) {
    if (!n.IsNumber()) return c.Expected(n, "a number");
    if (CheckRange(n, c, kFloatRange, "a number")) out = n.AsFloat();
}

void ReadField(const DataNode& n, BindContext& c, bool& out) {
    if (!n.IsBool()) return c.Expected(n, "true or false");
    out = n.AsBool();
}

void ReadField(const DataNode& n, BindContext& c, std::string& out) {
    if (!n.IsString()) return c.Expected(n, "a string");
    out = n.AsString();
}

// `out` needs room for maxCount numbers. Entries the list does not give keep what the caller put
// there, which is how defaults work. After a fault some entries may already be written, so callers
// read into a local array and copy it only on success.
bool ReadNumbers(const DataNode& n, BindContext& c, float* out, int minCount, int maxCount,
                 const char* what) {
    if (!n.IsArray() || n.Size() < minCount || n.Size() > maxCount) {
        c.Expected(n, what);
        return false;
    }
    for (int i = 0; i < n.Size(); ++i) {
        DataNode e = n.At(i);
        if (!e.IsNumber()) {
            c.Expected(e, "a number");
            return false;
        }
        if (!CheckRange(e, c, kFloatRange, "a number")) return false;
        out[i] = e.AsFloat();
    }
    return true;
}

void ReadField(const DataNode& n, BindContext& c, Vector2& out) {
    float v[2] = {0, 0};
    if (ReadNumbers(n, c, v, 2, 2, "[x, y]")) out = {v[0], v[1]};
}

void ReadField(const DataNode& n, BindContext& c, Vector3& out) {
    // A two-number list leaves z at this 0.
    float v[3] = {0, 0, 0};
    if (ReadNumbers(n, c, v, 2, 3, "[x, y] or [x, y, z]")) out = {v[0], v[1], v[2]};
}

namespace {
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}
}  // namespace

void ReadField(const DataNode& n, BindContext& c, Color& out) {
    if (n.IsString()) {
        // "#RRGGBB" or "#RRGGBBAA", as colour pickers give them.
        std::string s = n.AsString();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha stays 1 when only six digits are given.
            float ch[4] = {1, 1, 1, 1};
            bool ok = true;
            // One channel for each pair of digits after the '#': seven characters give i = 0 to 2,
            // nine give 0 to 3. In "#FF8000" the second pair is 8 * 16 + 0 = 128, so green is 128
            // / 255, about 0.5.
            for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
                if (hi < 0 || lo < 0)
                    ok = false;
                else
                    ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = {ch[0], ch[1], ch[2], ch[3]};
                return;
            }
        }
        return c.Expected(n, "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
    }
    // The list form needs the 0 to 1 check that the hex form gets from dividing by 255. Alpha
    // again defaults to 1.
    float v[4] = {1, 1, 1, 1};
    if (ReadNumbers(n, c, v, 3, 4, "a colour [r, g, b] or [r, g, b, a] (0 to 1)") &&
        CheckNumbers(n, c, {0, 1}, "a colour channel"))
        out = {v[0], v[1], v[2], v[3]};
}

// The order decides the kind. 3 and 3.0 both become an Int, 2.5 a Float, and 3000000000 a Float
// too, since no int holds it. A number too large for a float has been reported by CheckRange
// already, so the last branch leaves numbers out to avoid a second error.
void ReadField(const DataNode& n, BindContext& c, Argument& out) {
    if (n.IsNull())
        out = Argument::None();
    else if (n.IsBool())
        out = Argument::Bool(n.AsBool());
    else if (n.FitsInt())
        out = Argument::Int(n.AsInt());
    else if (n.IsNumber() && CheckRange(n, c, kFloatRange, "a number"))
        out = Argument::Float(n.AsFloat());
    else if (n.IsString())
        out = Argument::String(n.AsString());
    else if (!n.IsNumber())
        c.Expected(n, "an argument (int, float, bool or string)");
}

// Looks at the value itself or one level into a list, and only for null; whether an entry is a
// valid reference is not decided here.
bool RejectNullReferences(const DataNode& n, BindContext& c, const std::string& kind) {
    if (n.IsNull()) {
        c.Error(n, "expected a " + kind + ", found null: the game needs this one");
        return false;
    }
    bool ok = true;
    for (int i = 0; n.IsArray() && i < n.Size(); ++i) {
        if (!n.At(i).IsNull()) continue;
        c.Error(n.At(i), "expected an entry of the " + kind + ", found null: each one is needed");
        ok = false;
    }
    return ok;
}

bool ArgumentFits(ArgKind want, const Argument& have) {
    if (want == have.kind) return true;
    if (want == ArgKind::None) return false;
    // Content may write 3 for a float, and the Argument reader makes that an Int. The reverse is
    // refused, as it would lose the fraction.
    if (want == ArgKind::Float && have.kind == ArgKind::Int) return true;
    return false;
}

void ReadField(const DataNode& n, BindContext& c, EventList& out) {
    // [{"target": {"ref": id}, "component": "GameCore", "method": "SpawnStageComponents", "arg":
    // 1}]
    if (!n.IsArray()) return c.Expected(n, "a list of calls");
    // Emptied only once the value is known to be a list. A call that fails one of the checks below
    // is left out, and the others are still read.
    out = EventList();
    for (int i = 0; i < n.Size(); ++i) {
        DataNode e = n.At(i);
        if (!e.IsObject()) {
            c.Expected(e, "a call {\"target\", \"component\", \"method\"}");
            continue;
        }
        EventList::Call call;
        // An unknown key drops the call at the end but does not stop it here, so its component,
        // method and argument are checked in the same pass.
        bool ok = true;
        for (const std::string& key : e.Keys()) {
            DataNode v = e.Get(key);
            if (key == "target")
                ReadField(v, c, call.target);
            else if (key == "component")
                ReadField(v, c, call.component);
            else if (key == "method")
                ReadField(v, c, call.operation);
            else if (key == "arg")
                ReadField(v, c, call.argument);
            else {
                c.Error(v, "unknown key '" + key + "' in a call (target, component, method, arg)");
                ok = false;
            }
        }
        if (!e.Has("target") || !e.Has("component") || !e.Has("method")) {
            c.Expected(e, "a call with \"target\", \"component\" and \"method\"");
            continue;
        }
        // The checks build on each other: the component type must be known before its operation
        // can be looked up, and the operation before its argument can be judged.
        const TypeInfo* type = TypeRegistry::Get().Find(call.component);
        if (!type) {
            c.Error(e.Get("component"), "unknown component type '" + call.component + "'");
            continue;
        }
        const OperationInfo* op = type->FindOperation(call.operation);
        if (!op) {
            c.Error(e.Get("method"), call.component + " has no operation '" + call.operation + "'");
            continue;
        }
        if (op->arg != ArgKind::None && !ArgumentFits(op->arg, call.argument)) {
            // Points at the argument if one is written, otherwise at the call that lacks it.
            c.Error(e.Has("arg") ? e.Get("arg") : e, call.component + "." + call.operation +
                                                         " takes " + ArgKindName(op->arg) +
                                                         " \"arg\"");
            continue;
        }
        // "arg": null passes, because it reads as an argument of kind None.
        if (op->arg == ArgKind::None && call.argument.kind != ArgKind::None) {
            c.Error(e.Get("arg"), call.component + "." + call.operation + " takes no argument");
            continue;
        }
        if (ok) out.AddCall(std::move(call));
    }
}

namespace {
std::string MemberList(const EnumInfo& info) {
    std::string names;
    for (auto& [name, v] : info.members) names += (names.empty() ? "" : ", ") + name;
    return names;
}
}  // namespace

// Takes a member's name or its number. `out` counts only when the result is true, since a number
// that names no member has been stored by then. An enum that is not registered accepts an
// int-sized whole number but no name.
bool ReadEnumValue(const DataNode& n, BindContext& c, std::type_index type, int& out) {
    const EnumInfo* info = TypeRegistry::Get().FindEnum(type);
    if (n.IsInteger()) {
        if (!CheckRange(n, c, kIntRange, "an integer")) return false;
        out = n.AsInt();
        // A number that names no member would reach switches that know only the members.
        if (!info || std::any_of(info->members.begin(), info->members.end(),
                                 [&](const auto& m) { return m.second == out; }))
            return true;
        // `info` is not null here: without it the test above has returned.
        c.Error(n,
                Format("{} names no {} member (one of: {})", out, info->name, MemberList(*info)));
        return false;
    }
    if (n.IsString() && info) {
        if (const int* v = info->Find(n.AsString())) {
            out = *v;
            return true;
        }
        c.Error(n, "unknown " + info->name + " member \"" + n.AsString() +
                       "\" (one of: " + MemberList(*info) + ")");
        return false;
    }
    c.Expected(n, std::string("a ") + (info ? info->name : "enum") + " member name or integer");
    return false;
}

// `out` must point to an object of exactly `type`, as the bind functions write through it untyped.
// Fields whose keys are absent keep their values, so the defaults of the C++ type stand.
void ReadStruct(const DataNode& n, BindContext& c, std::type_index type, void* out) {
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    if (!info) return c.Error(n, std::string("field of unregistered type ") + type.name());
    if (!n.IsObject()) return c.Expected(n, "an object of " + info->name);
    for (const std::string& key : n.Keys()) {
        const TypeInfo* owner = nullptr;
        const FieldInfo* field = info->FindField(key, &owner);
        if (!field) {
            // An unknown key is an error rather than skipped, so a misspelt field name does not
            // silently leave the default in place.
            c.Error(n.Get(key), "unknown field '" + key + "' for " + info->name);
            continue;
        }
        field->bind(out, n.Get(key), c);
    }
}

}  // namespace engine
