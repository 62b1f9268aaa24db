#include "game/ui/common/UISceneLoadRequest.h"

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace Quillon::Dunmere {

namespace {

// The engine keeps only the latest request of a run, so only the latest may hear of a failure.
struct LatestRequestOfRun : engine::RuntimeModule {
    int latest = 0;
};

int& LatestRequest() {
    return engine::Runtime::CurrentModule<LatestRequestOfRun>().latest;
}

// A failed request's subscriber stays on the list until its menu goes; the number
// makes it answer only the one failure that follows its own request.
void Listen(const engine::Component& menu, std::function<void()> onFailed) {
    const int request = ++LatestRequest();
    auto pending = std::make_shared<bool>(true);
    engine::SceneManager::sceneLoadFailed().Add(
        &menu, [request, pending, onFailed = std::move(onFailed)](const std::string&) {
            if (!*pending || request != LatestRequest()) return;
            *pending = false;
            onFailed();
        });
}

}  // namespace

void UISceneLoadRequest::Load(const engine::Component& menu, const std::string& scene,
                              std::function<void()> onFailed) {
    Listen(menu, std::move(onFailed));
    engine::SceneManager::LoadScene(scene);
}

void UISceneLoadRequest::Load(const engine::Component& menu, int buildIndex,
                              std::function<void()> onFailed) {
    Listen(menu, std::move(onFailed));
    engine::SceneManager::LoadScene(buildIndex);
}

}  // namespace Quillon::Dunmere
