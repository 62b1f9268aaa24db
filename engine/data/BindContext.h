// What field readers need while binding one content file: where errors go
// and how references by id, template path and asset path resolve.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/data/DataNode.h"

namespace engine {

class Object;

struct RefTarget {
    std::type_index type;
    std::string label;  // what the field holds, for messages
    std::function<bool(Object*)> accepts;
};

class BindContext {
public:
    explicit BindContext(std::string file) : _file(std::move(file)) {}
    virtual ~BindContext() = default;

    void Error(const DataNode& at, const std::string& message) {
        _errors.push_back({_file, at.path(), message});
    }
    void Expected(const DataNode& at, const std::string& expected) {
        Error(at, "expected " + expected + ", found " + at.KindName());
    }
    const std::vector<ContentError>& errors() const { return _errors; }
    std::vector<ContentError>& errors() { return _errors; }
    const std::string& file() const { return _file; }
    // True the first time it is asked for `path`: a broken file that this one
    // places or names many times has its problems told here once, or files
    // that each name the next several times would multiply them.
    bool FirstTellingOf(const std::string& path) { return _told.insert(path).second; }

    // Resolves {"ref": id[, "component": type]}, {"template": path} or
    // {"asset": path}; reports and returns null when it cannot.
    virtual Object* ResolveRef(const DataNode& node, const RefTarget& target) = 0;

private:
    std::string _file;
    std::vector<ContentError> _errors;
    std::set<std::string> _told;
};

// Binding for files whose values may not refer to objects, templates or assets.
class PlainContext : public BindContext {
public:
    using BindContext::BindContext;
    Object* ResolveRef(const DataNode& node, const RefTarget&) override {
        Error(node, "references are not allowed here");
        return nullptr;
    }
};

}  // namespace engine
