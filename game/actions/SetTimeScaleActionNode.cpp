/*
 * Completes inside the StartAction call that plays it, so a sequence goes straight to its next
 * step.
 */
#include "game/actions/SetTimeScaleActionNode.h"

namespace Quillon::Dunmere {

void SetTimeScaleActionNode::PlayAction() {
    EndAction();
}

void SetTimeScaleActionNode::Reflect(engine::TypeBuilder<SetTimeScaleActionNode>& t) {
    t.Base<ActionNode>();
    t.Field("_timeScale", &SetTimeScaleActionNode::_timeScale);
}

ENGINE_REGISTER_COMPONENT(SetTimeScaleActionNode);

}  // namespace Quillon::Dunmere
