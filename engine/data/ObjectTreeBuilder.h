// Turns the object trees of a scene or template file into detached objects:
// first every object and component, then every field, so references by id
// may point forwards in the file.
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
class Transform;

class ObjectTreeBuilder : public BindContext {
public:
    ObjectTreeBuilder(ContentCache& cache, std::string file);
    ~ObjectTreeBuilder() override;

    GameObject* Build(const DataNode& node, Transform* parent);
    void BuildList(const DataNode& list);
    // Binds every field; hands over the objects in creation order, or none
    // (and the errors) when anything was wrong.
    std::vector<std::unique_ptr<GameObject>> Finish(std::vector<ContentError>& errors);

    Object* ResolveRef(const DataNode& node, const RefTarget& target) override;

private:
    void ReadTransform(const DataNode& node, Transform& t);
    void ReadComponent(const DataNode& node, GameObject& object);

    ContentCache& _cache;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::map<std::string, GameObject*> _ids;
    std::vector<std::pair<Component*, DataNode>> _pendingFields;
};

// Binds the fields of `node` (but the keys in `skip`) onto `object` of `type`.
void BindFields(const TypeInfo& type, Object& object, const DataNode& node, BindContext& c,
                const std::set<std::string>& skip);
// Resolves a reference value; `ids` is null where only templates and assets may be named.
Object* ResolveContentRef(ContentCache& cache, BindContext& c, const DataNode& node,
                          const RefTarget& target, const std::map<std::string, GameObject*>* ids);

}  // namespace engine
