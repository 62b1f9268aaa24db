/*
 * Answers typed questions about one JSON value held through an untyped pointer, which is cast back
 * to nlohmann::ordered_json at each use. The As readers test the kind first and give 0, false or
 * an empty string for the wrong one instead of throwing. At and Get step down to a child and
 * extend the path by its index or key. Nodes own nothing, so the parsed document has to outlive
 * them.
 */
#include "engine/data/DataNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace {
// The pointer must come from a nlohmann::ordered_json, the type ParseJson builds; the cast cannot
// check it.
const nlohmann::ordered_json& J(const void* p) {
    return *static_cast<const nlohmann::ordered_json*>(p);
}

// JSON pointer escaping of a key.
std::string Escape(const std::string& key) {
    // Each character is handled once, so the ~ of an inserted ~1 is not escaped again: a/b~c
    // becomes a~1b~0c.
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}
// Messages quote at most the start of a value, cut between UTF-8 characters.
std::string Shortened(const std::string& text) {
    constexpr size_t kLongest = 40;
    if (text.size() <= kLongest) return text;
    // Room for the dots, so the result stays within 40 bytes. If a two-byte character fills bytes
    // 36 and 37, the cut moves from 37 to 36 and drops it whole.
    size_t cut = kLongest - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}
// What a key or index that is not there reads as: a null at the path it was
// asked for, so a reader that forgot to ask Has() reports an error instead of
// ending the program.
const nlohmann::ordered_json& Missing() {
    // Lives until the program ends, so a node can keep pointing at it, and a further At or Get on
    // that node finds it again.
    static const nlohmann::ordered_json null;
    return null;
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
    // 3.0 and 1e300 are whole, 3.5 is not; FitsInt adds the size test.
    return std::isfinite(d) && d == std::trunc(d);
}
bool DataNode::FitsInt() const {
    double d = AsDouble();
    return IsInteger() && d >= std::numeric_limits<int>::min() &&
           d <= std::numeric_limits<int>::max();
}
bool DataNode::FitsFloat() const {
    return IsNumber() && std::fabs(AsDouble()) <= std::numeric_limits<float>::max();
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
    // Goes by how the number is stored, so 3.0 is a "number" here although IsInteger accepts it.
    if (j.is_number_integer() || j.is_number_unsigned()) return "integer";
    if (j.is_number()) return "number";
    if (j.is_string()) {
        return "string \"" + Shortened(j.get_ref<const std::string&>()) + "\"";
    }
    if (j.is_array()) return "array";
    return "object";
}

double DataNode::AsDouble() const {
    return IsNumber() ? J(_json).get<double>() : 0.0;
}
int DataNode::AsInt() const {
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    double d = AsDouble();
    // Clamped first, because casting a double outside the range of int is undefined: 3e9 reads as
    // 2147483647.
    return static_cast<int>(std::isnan(d) ? 0.0 : std::clamp(d, kLow, kHigh));
}
float DataNode::AsFloat() const {
    constexpr double kHigh = std::numeric_limits<float>::max();
    double d = AsDouble();
    return static_cast<float>(std::isnan(d) ? 0.0 : std::clamp(d, -kHigh, kHigh));
}
bool DataNode::AsBool() const {
    return IsBool() && J(_json).get<bool>();
}
std::string DataNode::AsString() const {
    return IsString() ? J(_json).get<std::string>() : std::string();
}

std::string DataNode::Text() const {
    return Shortened(J(_json).dump());
}

int DataNode::Size() const {
    const auto& j = J(_json);
    return (j.is_array() || j.is_object()) ? static_cast<int>(j.size()) : 0;
}

DataNode DataNode::At(int index) const {
    const auto& j = J(_json);
    const bool there = j.is_array() && index >= 0 && static_cast<size_t>(index) < j.size();
    return DataNode(there ? &j[static_cast<size_t>(index)] : &Missing(),
                    _path + "/" + std::to_string(index));
}

bool DataNode::Has(const std::string& key) const {
    return IsObject() && J(_json).contains(key);
}

DataNode DataNode::Get(const std::string& key) const {
    const auto& j = J(_json);
    const auto it = j.is_object() ? j.find(key) : j.end();
    return DataNode(it != j.end() ? &*it : &Missing(), _path + "/" + Escape(key));
}

std::vector<std::string> DataNode::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    // ordered_json keeps insertion order, so the keys come as the file lists them.
    for (auto it = J(_json).begin(); it != J(_json).end(); ++it) keys.push_back(it.key());
    return keys;
}

}  // namespace engine
