/*
 * Forwards static scene calls to the current Runtime; without one, load requests are dropped and
 * reads get a neutral answer.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"

namespace engine {

void SceneManager::LoadScene(const std::string& name) {
    if (Runtime* rt = Runtime::Current()) rt->RequestSceneLoad(name);
}

void SceneManager::LoadScene(int buildIndex) {
    if (Runtime* rt = Runtime::Current()) rt->RequestSceneLoad(buildIndex);
}

Scene& SceneManager::GetActiveScene() {
    // Lives as long as the thread, so the returned reference stays valid after the call.
    thread_local Scene none("", -1);
    Runtime* rt = Runtime::Current();
    return rt ? rt->activeScene() : none;
}

int SceneManager::sceneCountInBuildSettings() {
    Runtime* rt = Runtime::Current();
    return rt ? static_cast<int>(rt->loader().BuildList().size()) : 0;
}

Action<const std::string&>& SceneManager::sceneLoadFailed() {
    // Handlers added to this fallback are not carried over to a Runtime that becomes current
    // later.
    thread_local Action<const std::string&> none;
    Runtime* rt = Runtime::Current();
    return rt ? rt->SceneLoadFailed : none;
}

}  // namespace engine
