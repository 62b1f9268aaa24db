/*
 * Hands the node list set in scene data to ActionNode::StartActionNodes from Start, passing itself
 * as the caller.
 */
#include "game/actions/StartActionNode.h"

namespace Quillon::Dunmere {

void StartActionNode::Start() {
    ActionNode::StartActionNodes(_actionNodeList, *this);
}

void StartActionNode::Reflect(engine::TypeBuilder<StartActionNode>& t) {
    t.Field("_actionNodeList", &StartActionNode::_actionNodeList);
}

ENGINE_REGISTER_COMPONENT(StartActionNode);

}  // namespace Quillon::Dunmere
