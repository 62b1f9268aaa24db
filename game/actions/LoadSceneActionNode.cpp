#include "game/actions/LoadSceneActionNode.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace Quillon::Dunmere {

void LoadSceneActionNode::PlayAction() {
    // An unnamed scene is an authoring slip; the steps after this one still run.
    if (_sceneName.empty()) {
        engine::Debug::LogError(Describe(*this, "has no _sceneName to load"));
    } else {
        engine::SceneManager::LoadScene(_sceneName);
    }
    EndAction();
}

void LoadSceneActionNode::Reflect(engine::TypeBuilder<LoadSceneActionNode>& t) {
    t.Base<ActionNode>();
    t.Field("_sceneName", &LoadSceneActionNode::_sceneName);
}

ENGINE_REGISTER_COMPONENT(LoadSceneActionNode);

}  // namespace Quillon::Dunmere
