/*
 * PlayAction only schedules NextAction and returns; EndAction runs when that call comes due.
 */
#include "game/actions/TimeBlockActionNode.h"

namespace Quillon::Dunmere {

void TimeBlockActionNode::PlayAction() {
    // The string must match the operation name registered in Reflect.
    Invoke("NextAction", _time);
}

void TimeBlockActionNode::NextAction() {
    EndAction();
}

void TimeBlockActionNode::Reflect(engine::TypeBuilder<TimeBlockActionNode>& t) {
    t.Base<ActionNode>();
    t.Field("_time", &TimeBlockActionNode::_time);
    t.Operation("NextAction", &TimeBlockActionNode::NextAction);
}

ENGINE_REGISTER_COMPONENT(TimeBlockActionNode);

}  // namespace Quillon::Dunmere
