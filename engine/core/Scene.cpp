/*
 * Looks through the objects a scene owns in list order, passing over those destroyed but not yet
 * freed.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : _objects)
        if (!o->isDestroyed() && !o->transform().parent()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : _objects)
        if (!o->isDestroyed()) out.push_back(o.get());
    return out;
}

// Inactive objects are found too; when several share a name, the first in the list wins, and null
// means none matched.
GameObject* Scene::Find(const std::string& objectName) const {
    for (auto& o : _objects)
        if (!o->isDestroyed() && o->name() == objectName) return o.get();
    return nullptr;
}

}  // namespace engine
