#include "game/actions/ActionNode.h"

#include "engine/core/Log.h"

namespace Quillon::Dunmere {

void ActionNode::StartAction() {
    if (_actionState != ActionState::Standby) {
        engine::Debug::LogError("The action state is not 'Standby' but you still want to start it");
        return;
    }
    _actionState = ActionState::Playing;
    PlayAction();
}

void ActionNode::EndAction() {
    // Done before the callbacks run, so a callback that looks at the node sees it completed.
    _actionState = ActionState::Done;
    ActionHandler.Invoke();
}

void ActionNode::ResetActionNode() {
    if (_actionState != ActionState::Done) engine::Debug::LogError("Reset ActionNode Error");
    _actionState = ActionState::Standby;
}

void ActionNode::StartActionNodes(const std::vector<engine::Ref<ActionNode>>& list,
                                  const engine::Component& owner) {
    // A copy: a started node may run content that edits the starter's list.
    const std::vector<engine::Ref<ActionNode>> nodes = list;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (ActionNode* node = nodes[i].Get()) {
            node->StartAction();
        } else {
            engine::Debug::LogError(Describe(
                owner, "has no action node at _actionNodeList[" + std::to_string(i) + "]"));
        }
    }
}

std::string ActionNode::Describe(const engine::Component& who, const std::string& what) {
    return "'" + who.name() + "' (" + who.TypeName() + ") " + what;
}

void ActionNode::Reflect(engine::TypeBuilder<ActionNode>& t) {
    t.Operation("StartAction", &ActionNode::StartAction);
    t.Operation("ResetActionNode", &ActionNode::ResetActionNode);
}

ENGINE_REGISTER_COMPONENT(ActionNode);

}  // namespace Quillon::Dunmere
