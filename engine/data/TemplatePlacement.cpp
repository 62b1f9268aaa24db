/*
 * Builds the template that a "place" node names and joins it to the build of the placing file.
 * Place gives the copy a builder of its own, takes over its objects and unbound fields, then
 * applies the placement's keys, overrides and added children. Field overrides are queued behind
 * the template's own fields, while object keys take effect at once. The copy's builder is kept in
 * `_instances`, because queued fields may still use it as their context and CollectErrors reads
 * its errors later.
 */
#include "engine/data/TemplatePlacement.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/ContentCache.h"
#include "engine/data/ObjectTreeBuilder.h"
#include "engine/data/Template.h"

namespace engine {

TemplatePlacement::TemplatePlacement(ObjectTreeBuilder& placing) : _placing(placing) {}
TemplatePlacement::~TemplatePlacement() = default;

bool TemplatePlacement::IsPlacement(const DataNode& node) {
    return node.IsObject() && node.Has("place");
}

// Returns the copy's root, or null once the reason is recorded. Later steps work on a tree that
// already stands: an override can reach any object of the copy, those of nested templates
// included.
GameObject* TemplatePlacement::Place(const DataNode& node, Transform* parent) {
    DataNode place = node.Get("place");
    if (!place.IsString()) {
        _placing.Expected(place, "a template path to place");
        return nullptr;
    }
    const std::string path = place.AsString();
    // The build has made all it may: nothing more is loaded or placed.
    if (_placing._budget.left == 0 && _placing._budget.reported) return nullptr;
    // Comes before the depth test and the load, so a template that leads back to itself is
    // reported as a cycle with its chain, not as nesting that is too deep.
    if (std::string cycle = CycleTo(path); !cycle.empty()) {
        _placing.Error(place, "templates place each other in a cycle: " + cycle);
        return nullptr;
    }
    if (PlacementDepth() >= kMaxPlacementDepth) {
        _placing.Error(place, "templates are placed inside each other more than " +
                                  std::to_string(kMaxPlacementDepth) + " deep");
        return nullptr;
    }
    ContentCache& cache = _placing._cache;
    // FirstTellingOf is asked here just for a path the cache holds as failed. Once this path has
    // been told, the load is skipped and the placement adds its one line below without repeating
    // the template's own problems.
    const bool toldAlready = cache.HasFailed(path) && !_placing.FirstTellingOf(path);
    Template* t = toldAlready ? nullptr : cache.LoadTemplate(path, _placing.errors());
    if (!t) {
        // Called for its effect, the result dropped: a load that failed for the first time did not
        // pass through the call above, and the next placement of the path has to find it told.
        _placing.FirstTellingOf(path);
        _placing.Error(place, "template '" + path + "' could not be placed");
        return nullptr;
    }
    // Its own builder, so the template's ids and errors stay its own.
    auto instance = std::make_unique<ObjectTreeBuilder>(_placing._cache, path, &_placing);
    GameObject* root = instance->Build(DataNode(t->placedJson(), ""), parent);
    // Done before the overrides are read, so the template's fields stand ahead of them in the
    // queue. Done even when `root` is null, so that the builder is kept and its errors are still
    // collected.
    Adopt(*instance);
    _instances.push_back(std::move(instance));
    if (!root) return nullptr;
    ReadPlacementKeys(node, *root);
    // Overrides come before the added children, so their paths are looked up in the template's own
    // tree; a child added below under the same name cannot make a path ambiguous.
    if (node.Has("overrides")) {
        DataNode list = node.Get("overrides");
        if (!list.IsArray())
            _placing.Expected(list, "a list of overrides");
        else
            for (int i = 0; i < list.Size(); ++i) ApplyOverride(list.At(i), *root);
    }
    // Objects of the placing file added under the copy's root, after the template's own.
    if (node.Has("children")) {
        DataNode list = node.Get("children");
        if (!list.IsArray())
            _placing.Expected(list, "a list of child objects");
        else
            for (int i = 0; i < list.Size(); ++i) _placing.Build(list.At(i), &root->transform());
    }
    return root;
}

// Depth first, in order of placement: each copy's own errors, then those of the templates placed
// inside it. The errors of the placing builder itself are not included.
void TemplatePlacement::CollectErrors(std::vector<ContentError>& out) const {
    for (const auto& instance : _instances) {
        out.insert(out.end(), instance->errors().begin(), instance->errors().end());
        instance->_placements->CollectErrors(out);
    }
}

// Counts the builders above the placing one: 0 for the file the build started from, 1 for a
// template it places, and so on.
int TemplatePlacement::PlacementDepth() const {
    int depth = 0;
    for (const ObjectTreeBuilder* b = _placing._placedBy; b; b = b->_placedBy) ++depth;
    return depth;
}

// Climbs from the placing file to the nearest builder of `path`, and returns empty when there is
// none. If a places b and b places c, then c placing b gives "b places c places b"; a is left out,
// being no part of the cycle.
std::string TemplatePlacement::CycleTo(const std::string& path) const {
    std::vector<std::string> chain;
    for (const ObjectTreeBuilder* b = &_placing; b; b = b->_placedBy) {
        chain.push_back(b->file());
        if (b->file() != path) continue;
        std::string text;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) text += *it + " places ";
        return text + path;
    }
    return {};
}

// Keys are read through the placing builder, so an "id" given here belongs to the placing file and
// not to the template. An unknown key is reported and the rest are still read.
void TemplatePlacement::ReadPlacementKeys(const DataNode& node, GameObject& root) {
    for (const std::string& key : node.Keys()) {
        if (key == "place" || key == "overrides" || key == "children") continue;
        DataNode v = node.Get(key);
        if (key == "name") {
            if (v.IsString())
                root.SetName(v.AsString());
            else
                _placing.Expected(v, "a name string");
        } else if (!_placing.ReadObjectKey(key, v, &root)) {
            _placing.Error(v, "unknown key '" + key +
                                  "' in a placement (place, name, id, tag, layer, active, "
                                  "transform, overrides, children)");
        }
    }
}

// Without a "path" the override is for the copy's root. A "component" key decides the kind: one
// field of that component, or else keys of the object itself.
void TemplatePlacement::ApplyOverride(const DataNode& entry, GameObject& root) {
    if (!entry.IsObject()) return _placing.Expected(entry, "an override {\"path\": ..., ...}");
    GameObject* object =
        entry.Has("path") ? FindObjectAtPath(_placing, root, entry.Get("path")) : &root;
    // FindObjectAtPath has already reported why there is no object.
    if (!object) return;
    if (entry.Has("component"))
        OverrideField(entry, *object);
    else
        OverrideObjectKeys(entry, *object);
}

// Checks from the outside in, type, component, field, then value, and stops at the first that
// fails, since each needs the one before. Unknown keys are reported up front and do not stop the
// rest.
void TemplatePlacement::OverrideField(const DataNode& entry, GameObject& object) {
    for (const std::string& key : entry.Keys())
        if (key != "path" && key != "component" && key != "field" && key != "value")
            _placing.Error(entry.Get(key), "unknown key '" + key +
                                               "' in a field override (path, component, "
                                               "field, value); object keys go in an "
                                               "override of their own");
    DataNode typeNode = entry.Get("component");
    if (!typeNode.IsString()) return _placing.Expected(typeNode, "a component type name");
    const std::string typeName = typeNode.AsString();
    if (typeName == "Transform")
        return _placing.Error(typeNode, "the transform is overridden by the \"transform\" key");
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type || type->kind != TypeKind::Component)
        return _placing.Error(typeNode, "unknown component type '" + typeName + "'");
    Component* component = object.FindComponent(*type);
    if (!component)
        return _placing.Error(typeNode, "object '" + object.name() + "' has no " + typeName);
    if (!entry.Has("field") || !entry.Get("field").IsString())
        return _placing.Expected(entry.Has("field") ? entry.Get("field") : entry,
                                 "a \"field\" name of " + typeName);
    DataNode fieldNode = entry.Get("field");
    const TypeInfo* owner = nullptr;
    // Fills `owner` as well, which is queued beside the field for the binding.
    const FieldInfo* field = type->FindField(fieldNode.AsString(), &owner);
    if (!field)
        return _placing.Error(fieldNode,
                              "unknown field '" + fieldNode.AsString() + "' for " + typeName);
    if (!entry.Has("value"))
        return _placing.Error(entry, "the override of " + typeName + "." + fieldNode.AsString() +
                                         " has no \"value\"");
    // Bound with every other field, after the template's own values: the last word wins.
    _placing._pendingFields.push_back({component, entry.Get("value"), &_placing, field, owner});
}

void TemplatePlacement::OverrideObjectKeys(const DataNode& entry, GameObject& object) {
    bool changes = false;
    for (const std::string& key : entry.Keys()) {
        if (key == "path") continue;
        DataNode v = entry.Get(key);
        // Set for unknown keys too, so an entry with a misspelt key gets one error and not a
        // second one for changing nothing.
        changes = true;
        if (key == "field" || key == "value")
            _placing.Error(v, "a field override names its \"component\"");
        else if (key == "id" || !_placing.ReadObjectKey(key, v, &object))
            _placing.Error(v, "unknown key '" + key +
                                  "' in an override (path, then component, field and value, "
                                  "or active, tag, layer, transform)");
    }
    if (!changes)
        _placing.Error(entry,
                       "an override changes nothing: give a \"component\", \"field\" and "
                       "\"value\", or active, tag, layer or transform");
}

// Moves ownership while the objects stay in place, so the component pointers in the queued fields
// remain good. The ids are left behind, which lets two copies of one template use the same ids.
// Both lists are emptied, so nothing is owned or bound twice.
void TemplatePlacement::Adopt(ObjectTreeBuilder& instance) {
    for (auto& object : instance._objects) _placing._objects.push_back(std::move(object));
    instance._objects.clear();
    auto& pending = _placing._pendingFields;
    pending.insert(pending.end(), instance._pendingFields.begin(), instance._pendingFields.end());
    instance._pendingFields.clear();
}

namespace {
std::string ChildNames(const GameObject& object) {
    std::string names;
    for (int i = 0; i < object.ChildCount(); ++i)
        names += (i ? ", " : "") + object.Child(i)->name();
    return names.empty() ? "it has no children" : "its children: " + names;
}
}  // namespace

// Goes down one level for each name and needs exactly one child to match at each. "Body/Arm" takes
// "Body" from 0 to 4, then "Arm" from 5 to 8, the end of the text. An empty path gives `from`
// itself; a trailing slash asks for a child with an empty name.
GameObject* FindObjectAtPath(BindContext& c, GameObject& from, const DataNode& path) {
    if (!path.IsString()) {
        c.Expected(path, "an object path \"Child/Grandchild\"");
        return nullptr;
    }
    const std::string text = path.AsString();
    GameObject* at = &from;
    for (size_t begin = 0; !text.empty();) {
        // With no further slash, `find` gives npos, which `min` cuts to the length of the text.
        size_t end = std::min(text.find('/', begin), text.size());
        const std::string name = text.substr(begin, end - begin);
        GameObject* found = nullptr;
        int count = 0;
        // Runs on past the first match, because the count is what tells an ambiguous name from a
        // good one and goes into the message.
        for (int i = 0; i < at->ChildCount(); ++i)
            if (at->Child(i)->name() == name && count++ == 0) found = at->Child(i);
        if (count != 1) {
            c.Error(path, "path '" + text + "' " +
                              (count ? "is ambiguous: '" + at->name() + "' has " +
                                           std::to_string(count) + " children named '" + name + "'"
                                     : "names nothing: '" + at->name() + "' has no child '" + name +
                                           "' (" + ChildNames(*at) + ")"));
            return nullptr;
        }
        at = found;
        if (end == text.size()) break;
        begin = end + 1;
    }
    return at;
}

}  // namespace engine
