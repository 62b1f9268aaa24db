/*
 * Typed readers for the values in Tiled's JSON. Each checks a value before converting it, reports
 * a mismatch at that value's node and hands back a fallback, so one pass can collect several
 * errors. The result alone does not tell an absent value from a wrong one; a caller that must know
 * compares the error count before and after, as the tileset reader does.
 */
#include "engine/data/detail/TiledReading.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

// A present but wrong value is reported even when the key is not required: with lo 1 and hi 4096,
// both 0 and 12.5 are errors. The fallback is not checked against the range, so a caller can pass
// one outside it, such as -1 for an id, to recognise failure.
int IntAt(const DataNode& node, const char* key, TiledFile& f, int fallback, bool required, int lo,
          int hi) {
    if (!node.Has(key)) {
        if (required) f.Error(node, std::string("\"") + key + "\" is missing");
        return fallback;
    }
    DataNode v = node.Get(key);
    // The range first: a number far out of it is no whole number to ask about.
    if (!v.IsNumber() || v.AsFloat() < lo || v.AsFloat() > hi || !v.IsInteger()) {
        f.Expected(v, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        return fallback;
    }
    return v.AsInt();
}

float FloatAt(const DataNode& node, const char* key, TiledFile& f, float fallback) {
    if (!node.Has(key)) return fallback;
    DataNode v = node.Get(key);
    if (!v.IsNumber() || !v.FitsFloat()) {
        f.Expected(v, "a number");
        return fallback;
    }
    return v.AsFloat();
}

// An absent string, an empty one and one of the wrong kind all come back empty; only the last is
// reported.
std::string StringAt(const DataNode& node, const char* key, TiledFile& f) {
    if (!node.Has(key)) return {};
    DataNode v = node.Get(key);
    if (!v.IsString()) {
        f.Expected(v, "a string");
        return {};
    }
    return v.AsString();
}

bool BoolAt(const DataNode& node, const char* key, TiledFile& f, bool fallback) {
    if (!node.Has(key)) return fallback;
    DataNode v = node.Get(key);
    if (!v.IsBool()) {
        f.Expected(v, "true or false");
        return fallback;
    }
    return v.AsBool();
}

// Tiled 1.9 renamed an object's and a tile's "type" to "class"; later versions
// write "type" again.
std::string ClassAt(const DataNode& node, TiledFile& f) {
    // An empty "class" counts as absent, so "class": "" beside "type": "Door" gives Door.
    std::string c = StringAt(node, "class", f);
    return c.empty() ? StringAt(node, "type", f) : c;
}

namespace {
// Expects a type name already found in kTypes, since an unknown one would be checked as a string.
bool PropertyValueFits(const std::string& type, const DataNode& v) {
    // Tiled's ints and object ids are 32-bit: what an int cannot hold no reader may cast.
    if (type == "int" || type == "object") return v.FitsInt();
    if (type == "float") return v.IsNumber();
    if (type == "bool") return v.IsBool();
    return v.IsString();  // string, color, file
}
}  // namespace

// A bad entry is reported and skipped while the rest are still read, and accepted ones keep their
// file order.
std::vector<TiledProperty> ReadProperties(const DataNode& owner, TiledFile& f,
                                          const std::string& where) {
    std::vector<TiledProperty> out;
    if (!owner.Has("properties")) return out;
    DataNode list = owner.Get("properties");
    if (!list.IsArray()) {
        f.Expected(list, "a list of properties");
        return out;
    }
    for (int i = 0; i < list.Size(); ++i) {
        DataNode p = list.At(i);
        if (!p.IsObject() || !p.Has("name") || !p.Get("name").IsString() || !p.Has("value")) {
            f.Expected(p, "a property {\"name\", \"type\", \"value\"}");
            continue;
        }
        TiledProperty prop{p.Get("name").AsString(), StringAt(p, "type", f), p.path(),
                           p.Get("value").raw()};
        // A property without a type is a string, so one holding the number 3 is then refused by
        // the value check.
        if (prop.type.empty()) prop.type = "string";
        static const char* kTypes[] = {"string", "int", "float", "bool", "color", "file", "object"};
        if (std::find(std::begin(kTypes), std::end(kTypes), prop.type) == std::end(kTypes)) {
            f.Error(p, where + ": property '" + prop.name + "' is of type '" + prop.type +
                           "'; only string, int, float, bool, color, file and object are read");
            continue;
        }
        if (!PropertyValueFits(prop.type, p.Get("value"))) {
            f.Error(p.Get("value"), where + ": property '" + prop.name + "' says it is a " +
                                        prop.type + " and holds " + p.Get("value").KindName());
            continue;
        }
        // The first accepted property of a name wins. One rejected above is not in the list, so a
        // later one of the same name is no duplicate.
        bool twice = std::any_of(out.begin(), out.end(),
                                 [&](const TiledProperty& q) { return q.name == prop.name; });
        if (twice)
            f.Error(p, where + ": property '" + prop.name + "' is given twice");
        else
            out.push_back(std::move(prop));
    }
    return out;
}

}  // namespace engine::detail
