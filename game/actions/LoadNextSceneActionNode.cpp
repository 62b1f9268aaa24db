#include "game/actions/LoadNextSceneActionNode.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Quillon::Dunmere {

void LoadNextSceneActionNode::PlayAction() {
    // A scene outside the build list has index -1; "next" would wrongly be the title.
    // Past the last scene the engine reports the index and stays.
    int current = engine::SceneManager::GetActiveScene().buildIndex();
    if (current < 0) {
        engine::Debug::LogError(
            Describe(*this, "is in a scene outside the build list; no next scene"));
    } else {
        engine::SceneManager::LoadScene(current + 1);
    }
    EndAction();
}

void LoadNextSceneActionNode::Reflect(engine::TypeBuilder<LoadNextSceneActionNode>& t) {
    t.Base<ActionNode>();
}

ENGINE_REGISTER_COMPONENT(LoadNextSceneActionNode);

}  // namespace Quillon::Dunmere
