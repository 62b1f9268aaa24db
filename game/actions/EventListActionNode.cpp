/*
 * Runs the bound calls while the node is still Playing; the completion callbacks follow only after
 * Invoke has returned.
 */
#include "game/actions/EventListActionNode.h"

namespace Quillon::Dunmere {

void EventListActionNode::PlayAction() {
    _eventList.Invoke();
    EndAction();
}

void EventListActionNode::Reflect(engine::TypeBuilder<EventListActionNode>& t) {
    t.Base<ActionNode>();
    t.Field("_eventList", &EventListActionNode::_eventList);
}

ENGINE_REGISTER_COMPONENT(EventListActionNode);

}  // namespace Quillon::Dunmere
