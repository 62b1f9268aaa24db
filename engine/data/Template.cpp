/*
 * Copies a template into the active scene. Both Instantiate overloads go through Spawn, which has
 * the cache build detached objects, poses the root and then attaches the whole tree to the
 * runtime. Without a current runtime, or with a destroyed template, the result is null and nothing
 * is logged.
 */
#include "engine/data/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentCache.h"

namespace engine {

Template::Template(std::string path, std::shared_ptr<const void> json,
                   std::shared_ptr<const void> placed)
    : _path(std::move(path)), _json(std::move(json)), _placed(std::move(placed)) {}

Template::Template(std::string path) : _path(std::move(path)) {}

namespace {
GameObject* Spawn(const Template& original, Transform* parent, const Vector3* position,
                  const Vector3* euler) {
    Runtime* rt = Runtime::Current();
    if (!rt || original.isDestroyed()) return nullptr;
    std::vector<ContentError> errors;
    auto objects = ContentCache::Of(*rt).BuildTemplate(original, errors);
    if (objects.empty()) {
        // One line for the whole failure: a broken map met at a level start
        // would otherwise flood the log with every problem the check lists.
        std::string line = "Instantiate failed: template '" + original.path() + "' has errors";
        for (size_t i = 0; i < errors.size(); ++i)
            line += (i == 0 ? ": " : "; ") + errors[i].ToString();
        Debug::LogError(line);
        return nullptr;
    }
    // Taken before the list is moved away below; the move passes on ownership and leaves the
    // objects where they are.
    GameObject* root = objects.front().get();
    if (parent) root->transform().SetParent(parent, false);
    // Set after the parent, so the world pose holds whatever the parent's own pose is. `euler` is
    // read on the test of `position` alone: a caller gives both or neither.
    if (position) root->transform().SetPositionAndRotation(*position, *euler);
    rt->AttachTree(std::move(objects), rt->activeScene());
    return root;
}
}  // namespace

GameObject* Instantiate(const Template& original, const Vector3& position, const Vector3& euler,
                        Transform* parent) {
    return Spawn(original, parent, &position, &euler);
}

GameObject* Instantiate(const Template& original, Transform* parent) {
    return Spawn(original, parent, nullptr, nullptr);
}

}  // namespace engine
