/*
 * Calls each found node's own ResetActionNode, so one that is not yet Done logs an error but still
 * returns to Standby.
 */
#include "game/actions/ActionNodeResetter.h"

#include "game/actions/ActionNode.h"

namespace Quillon::Dunmere {

void ActionNodeResetter::ResetActionNode() {
    for (ActionNode* node : GetComponentsInChildren<ActionNode>(true)) node->ResetActionNode();
}

void ActionNodeResetter::Reflect(engine::TypeBuilder<ActionNodeResetter>& t) {
    t.Operation("ResetActionNode", &ActionNodeResetter::ResetActionNode);
}

ENGINE_REGISTER_COMPONENT(ActionNodeResetter);

}  // namespace Quillon::Dunmere
