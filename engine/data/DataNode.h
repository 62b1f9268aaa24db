// Read-only view of one value in a content file, with its JSON pointer, so
// field readers can report exactly where a value was wrong. Keeps the JSON
// library out of the headers that game code includes.
#pragma once

#include <string>
#include <vector>

namespace engine {

class DataNode {
public:
    DataNode(const void* json, std::string path) : _json(json), _path(std::move(path)) {}

    const std::string& path() const { return _path; }
    bool IsNull() const;
    bool IsNumber() const;
    // A whole number, written with or without a fraction ("3", "3.0").
    bool IsInteger() const;
    // A whole number an int holds, or a number a float holds (by size, not precision).
    bool FitsInt() const;
    bool FitsFloat() const;
    bool IsBool() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;
    // A short name of what the value is, for error messages ("string", "array", ...).
    std::string KindName() const;
    // The value as written in JSON, cut short when long, for error messages.
    std::string Text() const;

    // The number as it is written; 0 for anything else.
    double AsDouble() const;
    // Saturated at the type's limits, for values that are not checked to fit.
    int AsInt() const;
    float AsFloat() const;
    bool AsBool() const;
    std::string AsString() const;

    int Size() const;
    // A missing index or key reads as null at the path asked for.
    DataNode At(int index) const;
    bool Has(const std::string& key) const;
    DataNode Get(const std::string& key) const;
    std::vector<std::string> Keys() const;

    const void* raw() const { return _json; }

private:
    const void* _json;
    std::string _path;
};

}  // namespace engine
