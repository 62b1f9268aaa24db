/*
 * Starts the node list whenever the registered StartActionNode operation is called. No flag guards
 * it, so a second call passes the same list on again.
 */
#include "game/actions/StartActionNodeByInvoke.h"

namespace Quillon::Dunmere {

void StartActionNodeByInvoke::StartActionNode() {
    ActionNode::StartActionNodes(_actionNodeList, *this);
}

void StartActionNodeByInvoke::Reflect(engine::TypeBuilder<StartActionNodeByInvoke>& t) {
    t.Field("_actionNodeList", &StartActionNodeByInvoke::_actionNodeList);
    t.Operation("StartActionNode", &StartActionNodeByInvoke::StartActionNode);
}

ENGINE_REGISTER_COMPONENT(StartActionNodeByInvoke);

}  // namespace Quillon::Dunmere
