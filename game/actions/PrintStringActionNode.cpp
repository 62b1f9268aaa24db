/*
 * Passes _text to the log unchanged, then ends the node within the same StartAction call, so a
 * sequence moves straight on.
 */
#include "game/actions/PrintStringActionNode.h"

#include "engine/core/Log.h"

namespace Quillon::Dunmere {

void PrintStringActionNode::PlayAction() {
    engine::Debug::Log(_text);
    EndAction();
}

void PrintStringActionNode::Reflect(engine::TypeBuilder<PrintStringActionNode>& t) {
    t.Base<ActionNode>();
    t.Field("_text", &PrintStringActionNode::_text);
}

ENGINE_REGISTER_COMPONENT(PrintStringActionNode);

}  // namespace Quillon::Dunmere
