/*
 * Builds game objects from content JSON in two phases. Build walks the tree from parent to
 * children, making detached objects, noting ids and adding components, but only queues the
 * components' fields. Finish binds those fields once the tree stands, so a reference may name an
 * object that comes later in the file. Entries that place a template go to TemplatePlacement, and
 * a builder made for a placed template works with its placer's object budget. Errors are gathered
 * along the way, and Finish hands out objects only if there are none; the reference resolver at
 * the end also serves data assets, which have no ids to offer.
 */
#include "engine/data/ObjectTreeBuilder.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentCache.h"
#include "engine/data/DataAsset.h"
#include "engine/data/FieldReaders.h"
#include "engine/data/Template.h"
#include "engine/data/TemplatePlacement.h"

namespace engine {

ObjectTreeBuilder::ObjectTreeBuilder(ContentCache& cache, std::string file)
    : ObjectTreeBuilder(cache, std::move(file), nullptr) {}

// A nested builder takes the budget of the one that placed it, so the limit holds for the whole
// nest of templates and not for each file.
ObjectTreeBuilder::ObjectTreeBuilder(ContentCache& cache, std::string file,
                                     const ObjectTreeBuilder* placedBy)
    : BindContext(std::move(file)),
      _cache(cache),
      _placedBy(placedBy),
      _placements(std::make_unique<TemplatePlacement>(*this)),
      _budget(placedBy ? placedBy->_budget : _ownBudget) {}

// Defined here, where TemplatePlacement is a complete type, as deleting it through the unique
// pointer requires.
ObjectTreeBuilder::~ObjectTreeBuilder() = default;

// A bad entry is reported and the rest are still built, so that one run finds the errors of the
// others too.
void ObjectTreeBuilder::BuildList(const DataNode& list) {
    if (!list.IsArray()) return Expected(list, "a list of objects");
    for (int i = 0; i < list.Size(); ++i) Build(list.At(i), nullptr);
}

// Returns null when no object was made; the node's children are then not visited.
GameObject* ObjectTreeBuilder::Build(const DataNode& node, Transform* parent) {
    if (TemplatePlacement::IsPlacement(node)) return _placements->Place(node, parent);
    if (!node.IsObject()) {
        Expected(node, "an object {\"name\": ...}");
        return nullptr;
    }
    if (!node.Has("name") || !node.Get("name").IsString()) {
        Expected(node, "an object with a \"name\" string");
        return nullptr;
    }
    // Spent after the checks, so a malformed node costs nothing, and before the object is made, so
    // the limit is never passed.
    if (!SpendObject(node)) return nullptr;
    // Children are owned by this same flat list, not by their parent; parenting joins only the
    // transforms. The raw pointer stays good while the list grows, because the object itself does
    // not move.
    _objects.push_back(Runtime::NewDetachedObject(node.Get("name").AsString()));
    GameObject* object = _objects.back().get();
    if (parent) object->transform().SetParent(parent, false);
    // Whatever the order of keys in the file, components and children wait until the object's own
    // keys are read, so tag, layer, active state and transform are set before a component is
    // added.
    for (const std::string& key : node.Keys()) {
        if (key == "name" || key == "components" || key == "children") continue;
        if (!ReadObjectKey(key, node.Get(key), object))
            Error(node.Get(key), "unknown key '" + key +
                                     "' (name, id, tag, layer, active, transform, components, "
                                     "children)");
    }
    if (node.Has("components")) {
        DataNode list = node.Get("components");
        if (!list.IsArray())
            Expected(list, "a list of components");
        else
            for (int i = 0; i < list.Size(); ++i) ReadComponent(list.At(i), *object);
    }
    if (node.Has("children")) {
        DataNode list = node.Get("children");
        if (!list.IsArray())
            Expected(list, "a list of child objects");
        else
            for (int i = 0; i < list.Size(); ++i) Build(list.At(i), &object->transform());
    }
    return object;
}

// Takes one object from the budget, or returns false when none is left. The flag sits in the
// budget, so running out is reported once however many nodes are then refused.
bool ObjectTreeBuilder::SpendObject(const DataNode& node) {
    if (_budget.left > 0) {
        --_budget.left;
        return true;
    }
    if (!_budget.reported) {
        _budget.reported = true;
        // The message names the outermost file, whose build ran over, as well as the file where
        // the count ended: ten placements of a template that itself places ten copies already come
        // to a hundred.
        const ObjectTreeBuilder* root = this;
        while (root->_placedBy) root = root->_placedBy;
        Error(node, root->file() + " builds more than " + std::to_string(kMaxObjects) +
                        " objects; they ran out here, in " + file() +
                        " (templates placing others several times multiply)");
    }
    return false;
}

bool ObjectTreeBuilder::ReadObjectKey(const std::string& key, const DataNode& v,
                                      GameObject* object) {
    const ProjectSettings& project = _cache.Project();
    // On a duplicate the first object keeps the id.
    if (key == "id") {
        if (!v.IsString())
            Expected(v, "an id string");
        else if (_ids.count(v.AsString()))
            Error(v, "duplicate id '" + v.AsString() + "'");
        else
            _ids[v.AsString()] = object;
    } else if (key == "tag") {
        std::string tag;
        ReadField(v, *this, tag);
        if (!project.HasTag(tag))
            Error(v, "unknown tag '" + tag + "' (declare it in project.json \"tags\")");
        // Set even when the tag is unknown; the error just reported keeps Finish from handing the
        // object out.
        object->SetTag(tag);
    } else if (key == "layer") {
        if (v.IsString()) {
            int index = project.LayerIndex(v.AsString());
            if (index < 0)
                Error(v,
                      "unknown layer '" + v.AsString() + "' (name it in project.json \"layers\")");
            else
                object->SetLayer(index);
        } else if (v.IsInteger() && v.AsInt() >= 0 && v.AsInt() < 32) {
            object->SetLayer(v.AsInt());
        } else {
            Expected(v, "a layer name or index 0 to 31");
        }
    } else if (key == "active") {
        bool active = true;
        ReadField(v, *this, active);
        object->SetActive(active);
    } else if (key == "transform") {
        ReadTransform(v, object->transform());
    } else {
        // Tells Build to report the key as unknown.
        return false;
    }
    return true;
}

namespace {
// Places (world units, or pixels in the UI) and sizes far past any level or
// screen, and small enough that a few levels of parents keep them numbers.
constexpr FieldRange kPositions{-1e6, 1e6};
// Tighter than positions because scales multiply from parent to child: three nested objects at the
// limit reach 1e12, still far inside a float.
constexpr FieldRange kScales{-1e4, 1e4};
constexpr FieldRange kAngles{-1e6, 1e6};
}  // namespace

void ObjectTreeBuilder::ReadTransform(const DataNode& node, Transform& t) {
    if (!node.IsObject())
        return Expected(node, "a transform {\"position\", \"rotation\", \"scale\"}");
    for (const std::string& key : node.Keys()) {
        DataNode v = node.Get(key);
        // Rotation and unknown keys share the angle range; an unknown key is named at the end of
        // the chain below.
        const FieldRange& range = key == "position" ? kPositions
                                  : key == "scale"  ? kScales
                                                    : kAngles;
        // A value that fails is skipped and that part of the transform keeps what it had, while
        // the other keys are still read.
        if (!CheckNumbers(v, *this, range, "a number")) continue;
        if (key == "position") {
            Vector3 p;
            ReadField(v, *this, p);
            t.SetLocalPosition(p);
        } else if (key == "rotation") {
            // A single number is a turn about z, the 2D case; otherwise the value holds the angles
            // by axis.
            if (v.IsNumber()) {
                t.SetLocalEulerAngles({0, 0, v.AsFloat()});
            } else {
                Vector3 e;
                ReadField(v, *this, e);
                t.SetLocalEulerAngles(e);
            }
        } else if (key == "scale") {
            if (v.IsNumber()) {
                float s = v.AsFloat();
                t.SetLocalScale({s, s, s});
            } else {
                Vector3 s{1, 1, 1};
                ReadField(v, *this, s);
                // Two numbers scale x and y, so [2, 3] must end as (2, 3, 1); z is put back to 1
                // whatever the reader left there, as a zero would flatten the object.
                if (v.IsArray() && v.Size() == 2) s.z = 1;
                t.SetLocalScale(s);
            }
        } else {
            Error(v, "unknown key '" + key + "' (position, rotation, scale)");
        }
    }
}

// Adds the component at once, so that references can find it, but leaves its fields to Finish.
// Each failed check reports and adds nothing.
void ObjectTreeBuilder::ReadComponent(const DataNode& node, GameObject& object) {
    if (!node.IsObject() || !node.Has("type") || !node.Get("type").IsString())
        return Expected(node, "a component {\"type\": name, fields...}");
    std::string typeName = node.Get("type").AsString();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type || type->kind != TypeKind::Component)
        return Error(node.Get("type"), "unknown component type '" + typeName + "'");
    // A type without a factory is registered but cannot be made by itself, such as a base for
    // others.
    if (!type->factory)
        return Error(node.Get("type"),
                     "component type '" + typeName + "' cannot be created on its own");
    if (typeName == "Transform")
        return Error(node.Get("type"), "the transform is given by the object's \"transform\" key");
    Component* c = object.AddComponent(*type);
    if (node.Has("enabled")) {
        bool enabled = true;
        ReadField(node.Get("enabled"), *this, enabled);
        c->SetEnabled(enabled);
    }
    // "enabled" is already applied here, which is why Finish skips it along with "type".
    _pendingFields.push_back({c, node, this});
}

// Call it after the building is done: it binds what was queued, then gives the objects to the
// caller. On failure the list it returns is empty, the errors are added to the caller's, and the
// objects stay with the builder.
std::vector<std::unique_ptr<GameObject>> ObjectTreeBuilder::Finish(
    std::vector<ContentError>& errors) {
    for (const PendingBind& p : _pendingFields) {
        // An entry with a field binds that one field from its node; one without binds the node's
        // keys as a whole component. Both go through the context stored with the entry, so errors
        // and ids belong to the place the value was written.
        if (p.field)
            p.field->bind(p.owner->toSelf(p.component), p.node, *p.context);
        else
            BindFields(*p.component->GetTypeInfo(), *p.component, p.node, *p.context,
                       {"type", "enabled"});
    }
    _pendingFields.clear();
    // Copied only now, since the binding above can add errors.
    std::vector<ContentError> found = this->errors();
    _placements->CollectErrors(found);
    if (!found.empty()) {
        errors.insert(errors.end(), found.begin(), found.end());
        return {};
    }
    return std::move(_objects);
}

// Offers this builder's own ids, so a "ref" finds objects noted in this table and no other
// builder's.
Object* ObjectTreeBuilder::ResolveRef(const DataNode& node, const RefTarget& target) {
    return ResolveContentRef(_cache, *this, node, target, &_ids);
}

void BindFields(const TypeInfo& type, Object& object, const DataNode& node, BindContext& c,
                const std::set<std::string>& skip) {
    // Goes by the JSON's keys, not the type's fields: a field the file leaves out keeps its value,
    // and a misspelt one is reported.
    for (const std::string& key : node.Keys()) {
        if (skip.count(key)) continue;
        const TypeInfo* owner = nullptr;
        const FieldInfo* field = type.FindField(key, &owner);
        if (!field) {
            c.Error(node.Get(key), "unknown field '" + key + "' for " + type.name);
            continue;
        }
        // The found field may belong to a type other than `type`, such as a base, so the object is
        // first converted to that owner's pointer.
        field->bind(owner->toSelf(&object), node.Get(key), c);
    }
}

namespace {
// Finds the object by id, steps down "path" if given, then picks what the field can hold: the
// object itself, the component named, or the first one that fits.
Object* ResolveIdRef(BindContext& c, const DataNode& node, const RefTarget& target,
                     const std::map<std::string, GameObject*>& ids) {
    DataNode id = node.Get("ref");
    if (!id.IsString()) {
        c.Expected(id, "an object id string");
        return nullptr;
    }
    auto it = ids.find(id.AsString());
    if (it == ids.end()) {
        c.Error(id, "dangling reference: no object with id '" + id.AsString() + "' in this file");
        return nullptr;
    }
    GameObject* object = it->second;
    if (node.Has("path") && !(object = FindObjectAtPath(c, *object, node.Get("path"))))
        return nullptr;
    if (target.type == typeid(GameObject)) return object;
    if (node.Has("component")) {
        DataNode typeNode = node.Get("component");
        const TypeInfo* type =
            typeNode.IsString() ? TypeRegistry::Get().Find(typeNode.AsString()) : nullptr;
        // "Transform" passes without a registered type, because each object's transform can be had
        // directly.
        if (!type && typeNode.AsString() != "Transform") {
            c.Error(typeNode, "unknown component type '" + typeNode.AsString() + "'");
            return nullptr;
        }
        // A null type can only mean "Transform" here; other unknown names have returned above.
        Component* found = type ? object->FindComponent(*type) : &object->transform();
        if (!found) {
            c.Error(typeNode, "object '" + id.AsString() + "' has no " + typeNode.AsString());
            return nullptr;
        }
        // The component exists, but the field may want another type.
        if (!target.accepts(found)) {
            c.Error(typeNode, typeNode.AsString() + " is not a " + target.label);
            return nullptr;
        }
        return found;
    }
    // With no "component" key the first fitting one in the object's order wins, so the key matters
    // when an object has several.
    for (auto& comp : object->components())
        if (target.accepts(comp.get())) return comp.get();
    c.Error(id, "object '" + id.AsString() + "' has no " + target.label);
    return nullptr;
}
// A key a reference does not read would be dropped without a word: a typo of
// "component" would pick whatever component came first.
bool OnlyKeys(BindContext& c, const DataNode& node, std::initializer_list<const char*> allowed) {
    // Stray keys are all reported before the answer: {"ref": "a", "comp": "X"} gives "unknown key
    // 'comp' in a reference (ref, path, component)".
    bool ok = true;
    for (const std::string& key : node.Keys()) {
        if (std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
            continue;
        std::string names;
        for (const char* a : allowed) names += (names.empty() ? "" : ", ") + std::string(a);
        c.Error(node.Get(key), "unknown key '" + key + "' in a reference (" + names + ")");
        ok = false;
    }
    return ok;
}
}  // namespace

// The first matching form decides, and OnlyKeys then refuses a mix such as "ref" with "template".
// Null means an error has been reported. `ids` is null for a caller with no objects of its own to
// refer to.
Object* ResolveContentRef(ContentCache& cache, BindContext& c, const DataNode& node,
                          const RefTarget& target, const std::map<std::string, GameObject*>* ids) {
    if (node.IsObject() && node.Has("ref")) {
        if (!OnlyKeys(c, node, {"ref", "path", "component"})) return nullptr;
        if (!ids) {
            c.Error(node, "data assets may refer only to templates and assets");
            return nullptr;
        }
        return ResolveIdRef(c, node, target, *ids);
    }
    if (node.IsObject() && node.Has("template") && node.Get("template").IsString()) {
        if (!OnlyKeys(c, node, {"template"})) return nullptr;
        std::string path = node.Get("template").AsString();
        // Keeps a broken file's own errors from being repeated in one context. If the file failed
        // before but this context has not told of it, it is asked for again so its errors land
        // here; after that, further references skip the load and add just the short message below.
        const bool toldAlready = cache.HasFailed(path) && !c.FirstTellingOf(path);
        Template* t = toldAlready ? nullptr : cache.ReferTemplate(path, c.errors());
        if (!t) {
            // Marks the path as told when this very load was the first to fail, since HasFailed
            // was still false above and the marking call was not reached.
            c.FirstTellingOf(path);
            c.Error(node, "template '" + path + "' could not be loaded");
            return nullptr;
        }
        if (!target.accepts(t)) {
            c.Error(node, "expected a reference to a " + target.label + ", found template '" +
                              path + "'");
            return nullptr;
        }
        return t;
    }
    if (node.IsObject() && node.Has("asset") && node.Get("asset").IsString()) {
        if (!OnlyKeys(c, node, {"asset"})) return nullptr;
        std::string path = node.Get("asset").AsString();
        // The same once-only telling as for templates.
        const bool toldAlready = cache.HasFailed(path) && !c.FirstTellingOf(path);
        DataAsset* a = toldAlready ? nullptr : cache.LoadAsset(path, c.errors());
        if (!a) {
            c.FirstTellingOf(path);
            c.Error(node, "asset '" + path + "' could not be loaded");
            return nullptr;
        }
        if (!target.accepts(a)) {
            c.Error(node, "expected a " + target.label + ", found asset '" + path + "'");
            return nullptr;
        }
        return a;
    }
    // Also reached when "template" or "asset" is present but not a string.
    c.Expected(node, "a reference to a " + target.label +
                         " ({\"ref\": id}, {\"template\": path} or {\"asset\": path})");
    return nullptr;
}

}  // namespace engine
