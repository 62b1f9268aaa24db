// Turns the object trees of a scene or template file into detached objects:
// first every object and component, then every field, so references by id
// may point forwards in the file. Each placed template gets a builder of its
// own (TemplatePlacement), which is what keeps its ids to itself.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/data/BindContext.h"

namespace engine {

class Component;
class ContentCache;
class GameObject;
class Object;
class TemplatePlacement;
class Transform;
struct FieldInfo;

class ObjectTreeBuilder : public BindContext {
public:
    ObjectTreeBuilder(ContentCache& cache, std::string file);
    // Builds a template placed by `placedBy`; the chain of placers is what finds cycles.
    ObjectTreeBuilder(ContentCache& cache, std::string file, const ObjectTreeBuilder* placedBy);
    ~ObjectTreeBuilder() override;

    GameObject* Build(const DataNode& node, Transform* parent);
    void BuildList(const DataNode& list);
    // Binds every field; hands over the objects in creation order, or none
    // (and the errors) when anything was wrong.
    std::vector<std::unique_ptr<GameObject>> Finish(std::vector<ContentError>& errors);

    Object* ResolveRef(const DataNode& node, const RefTarget& target) override;

    // The most objects one build makes, the templates it places at any depth
    // included. Placements that each place the next several times fan out
    // without reaching the depth limit; the biggest shipped scene (the
    // tutorial) builds 300 objects.
    static constexpr int kMaxObjects = 10000;

private:
    friend class TemplatePlacement;

    // A component's fields, or one overridden field, bound once every object
    // exists; `context` is the file that wrote `node`, whose ids its references name.
    struct PendingBind {
        Component* component;
        DataNode node;
        BindContext* context;
        const FieldInfo* field = nullptr;
        const TypeInfo* owner = nullptr;
    };

    // id, tag, layer, active or transform; false for any other key.
    bool ReadObjectKey(const std::string& key, const DataNode& v, GameObject* object);
    void ReadTransform(const DataNode& node, Transform& t);
    void ReadComponent(const DataNode& node, GameObject& object);
    // Takes one object out of the build's budget; false, reported once at
    // `node`, when the budget is spent.
    bool SpendObject(const DataNode& node);

    // What one build may still make, shared by the builders of the templates it places.
    struct Budget {
        int left = kMaxObjects;
        bool reported = false;
    };

    ContentCache& _cache;
    const ObjectTreeBuilder* _placedBy = nullptr;
    std::unique_ptr<TemplatePlacement> _placements;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::map<std::string, GameObject*> _ids;
    std::vector<PendingBind> _pendingFields;
    Budget _ownBudget;
    Budget& _budget;
};

// Binds the fields of `node` (but the keys in `skip`) onto `object` of `type`.
void BindFields(const TypeInfo& type, Object& object, const DataNode& node, BindContext& c,
                const std::set<std::string>& skip);
// Resolves a reference value; `ids` is null where only templates and assets may be named.
Object* ResolveContentRef(ContentCache& cache, BindContext& c, const DataNode& node,
                          const RefTarget& target, const std::map<std::string, GameObject*>* ids);

}  // namespace engine
