/*
 * Takes the name from the active scene at the moment of play, so the node needs no scene name of
 * its own.
 */
#include "game/actions/ReloadSceneActionNode.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Quillon::Dunmere {

void ReloadSceneActionNode::PlayAction() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
    EndAction();
}

void ReloadSceneActionNode::Reflect(engine::TypeBuilder<ReloadSceneActionNode>& t) {
    t.Base<ActionNode>();
}

ENGINE_REGISTER_COMPONENT(ReloadSceneActionNode);

}  // namespace Quillon::Dunmere
