// Scene loading by name or build index. A load happens at the start of the
// next frame; the active scene's name and index are readable at any time.
#pragma once

#include <string>

#include "engine/core/Action.h"

namespace engine {

class Scene;

class SceneManager {
public:
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static Scene& GetActiveScene();
    static int sceneCountInBuildSettings();
    // A requested load that failed, with what was asked for; see Runtime::SceneLoadFailed.
    static Action<const std::string&>& sceneLoadFailed();
};

}  // namespace engine
