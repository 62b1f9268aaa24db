#include "game/actions/StartActionNodeOnTriggerEnter.h"

namespace Quillon::Dunmere {

void StartActionNodeOnTriggerEnter::OnTriggerEnter2D(engine::Collider2D&) {
    // Any collider counts, but only once: resetting the nodes does not re-arm the trigger.
    if (_triggered) return;
    _triggered = true;
    ActionNode::StartActionNodes(_actionNodeList, *this);
}

void StartActionNodeOnTriggerEnter::Reflect(engine::TypeBuilder<StartActionNodeOnTriggerEnter>& t) {
    t.Field("_actionNodeList", &StartActionNodeOnTriggerEnter::_actionNodeList);
}

ENGINE_REGISTER_COMPONENT(StartActionNodeOnTriggerEnter);

}  // namespace Quillon::Dunmere
