/*
 * Answers type questions about one JSON value and converts it, hiding the nlohmann type behind an
 * untyped pointer. The scalar conversions give zero, false or an empty string on a mismatch
 * instead of throwing, so callers test the kind first when they need to report it. Child nodes
 * extend the parent's JSON pointer. No node owns its value, so the parsed tree must outlive them.
 */
#include "engine/data/DataNode.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
// The cast is unchecked: the pointer must come from an ordered_json value.
const nlohmann::ordered_json& J(const void* p) {
    return *static_cast<const nlohmann::ordered_json*>(p);
}

// JSON pointer escaping of a key.
std::string Escape(const std::string& key) {
    std::string out;
    for (char c : key) {
        // The key "a/b~c" becomes "a~1b~0c", so a slash in a key is not taken for a new level.
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}
}  // namespace

bool DataNode::IsNull() const {
    return J(_json).is_null();
}
bool DataNode::IsNumber() const {
    return J(_json).is_number();
}
bool DataNode::IsInteger() const {
    const auto& j = J(_json);
    if (j.is_number_integer()) return true;
    if (!j.is_number_float()) return false;
    double d = j.get<double>();
    // A float with a whole value counts as an integer: 3.0 passes and 3.5 does not.
    return d == static_cast<double>(static_cast<long long>(d));
}
bool DataNode::IsBool() const {
    return J(_json).is_boolean();
}
bool DataNode::IsString() const {
    return J(_json).is_string();
}
bool DataNode::IsArray() const {
    return J(_json).is_array();
}
bool DataNode::IsObject() const {
    return J(_json).is_object();
}

std::string DataNode::KindName() const {
    const auto& j = J(_json);
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "bool";
    if (j.is_number_integer() || j.is_number_unsigned()) return "integer";
    if (j.is_number()) return "number";
    if (j.is_string()) return "string \"" + j.get<std::string>() + "\"";
    if (j.is_array()) return "array";
    return "object";
}

int DataNode::AsInt() const {
    // Goes through double so that 3.0 gives 3; a fraction is cut off.
    return IsNumber() ? static_cast<int>(J(_json).get<double>()) : 0;
}
float DataNode::AsFloat() const {
    return IsNumber() ? J(_json).get<float>() : 0.0f;
}
bool DataNode::AsBool() const {
    return IsBool() && J(_json).get<bool>();
}
std::string DataNode::AsString() const {
    return IsString() ? J(_json).get<std::string>() : std::string();
}

int DataNode::Size() const {
    const auto& j = J(_json);
    return (j.is_array() || j.is_object()) ? static_cast<int>(j.size()) : 0;
}

// The node must be an array and the index below Size(); neither is checked here.
DataNode DataNode::At(int index) const {
    return DataNode(&J(_json)[index], _path + "/" + std::to_string(index));
}

bool DataNode::Has(const std::string& key) const {
    return IsObject() && J(_json).contains(key);
}

DataNode DataNode::Get(const std::string& key) const {
    // at() throws when the key is absent, so callers use Has or Keys first.
    return DataNode(&J(_json).at(key), _path + "/" + Escape(key));
}

// Keys come in file order, which ordered_json preserves.
std::vector<std::string> DataNode::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    for (auto it = J(_json).begin(); it != J(_json).end(); ++it) keys.push_back(it.key());
    return keys;
}

}  // namespace engine
