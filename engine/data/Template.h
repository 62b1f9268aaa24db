// A reusable tree of objects from content/templates/, copied into the
// active scene by Instantiate.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Template : public Object {
public:
    // `placed`, when given, is what placing the template in a scene or another
    // template builds instead of `json`: a map's objects that stand in the scene.
    Template(std::string path, std::shared_ptr<const void> json,
             std::shared_ptr<const void> placed = nullptr);
    // Known only by its path until its cache first builds it: what a record
    // names, so that reading a catalogue of levels reads none of their maps.
    explicit Template(std::string path);
    const std::string& path() const { return _path; }
    // False until the cache has built it; it stays false when that failed.
    bool built() const { return _json != nullptr; }
    // What Instantiate copies; null until built.
    const void* json() const { return _json.get(); }
    // What a {"place": path} entry builds.
    const void* placedJson() const { return _placed ? _placed.get() : _json.get(); }

private:
    friend class ContentCache;
    void Fill(std::shared_ptr<const void> json, std::shared_ptr<const void> placed) {
        _json = std::move(json);
        _placed = std::move(placed);
    }

    std::string _path;
    std::shared_ptr<const void> _json;
    std::shared_ptr<const void> _placed;
};

// Copies `original` into the active scene at a world position and rotation
// (Euler degrees), optionally under `parent`. Returns the copy's root.
GameObject* Instantiate(const Template& original, const Vector3& position,
                        const Vector3& euler = {}, Transform* parent = nullptr);
// Copies `original` keeping its own local pose, under `parent` when given.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);

}  // namespace engine
