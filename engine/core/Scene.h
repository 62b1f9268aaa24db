// One loaded scene: its name, build index and the objects it owns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }

    // Root objects in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    // Every live object, in creation order.
    std::vector<GameObject*> AllObjects() const;
    GameObject* Find(const std::string& objectName) const;
    int objectCount() const { return static_cast<int>(_objects.size()); }

private:
    friend class Runtime;

    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

}  // namespace engine
