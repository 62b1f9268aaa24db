// Where the runtime gets its scenes from: a scene's objects by name and the
// build list. Core owns only this interface; the data layer reads content/
// behind it and registers itself as the default for every new Runtime.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"

namespace engine {

class GameObject;
struct RuntimeOptions;

class SceneLoader {
public:
    virtual ~SceneLoader() = default;

    // The objects of scene `name`, detached and without lifecycle calls;
    // empty with `errors` filled when the scene is broken.
    virtual std::vector<std::unique_ptr<GameObject>> BuildScene(
        const std::string& name, std::vector<ContentError>& errors) = 0;
    // Scene names in build order; index 0 is the first scene of the game.
    virtual const std::vector<std::string>& BuildList() = 0;
    // -1 for a scene outside the build list.
    virtual int BuildIndexOf(const std::string& name) = 0;

    // What each new Runtime gets its loader from.
    using Factory = std::function<std::unique_ptr<SceneLoader>(const RuntimeOptions&)>;
    static void SetDefaultFactory(Factory factory);
    static std::unique_ptr<SceneLoader> MakeDefault(const RuntimeOptions& options);
};

}  // namespace engine
