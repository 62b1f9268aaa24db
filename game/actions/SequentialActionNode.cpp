/*
 * Chains its steps through their ActionHandler: starting a step hooks NextAction to it, and the
 * step's completion starts the following one.
 */
#include "game/actions/SequentialActionNode.h"

#include "engine/core/Log.h"

namespace Quillon::Dunmere {

void SequentialActionNode::Awake() {
    if (_actionNodeList.empty()) engine::Debug::LogError("Sequential event list count == 0");
}

void SequentialActionNode::PlayAction() {
    // Nothing to wait for: an empty sequence (already reported) completes rather
    // than holding its parent open for ever.
    if (_actionNodeList.empty()) {
        EndAction();
        return;
    }
    SetAndStartCurrentAction(0);
}

void SequentialActionNode::SetAndStartCurrentAction(int actionIndex) {
    // Must be set before the step starts: a step that completes at once calls NextAction from
    // inside StartAction, which counts on from this index.
    _currentIndex = actionIndex;
    _currentAciton = _actionNodeList[actionIndex];
    ActionNode* node = _currentAciton.Get();
    if (!node) {
        engine::Debug::LogError(Describe(
            *this, "has no action node at _actionNodeList[" + std::to_string(actionIndex) + "]"));
        // An empty entry is passed over as if it had completed, so entry 2 still runs when entry 1
        // is missing.
        NextAction();
        return;
    }
    // Cleared first, so a replay does not hook NextAction twice and advance two steps for one
    // completion.
    node->ActionHandler = engine::Action<>();
    node->ActionHandler.Add(this, &SequentialActionNode::NextAction);
    node->StartAction();
}

void SequentialActionNode::NextAction() {
    int next = _currentIndex + 1;
    if (next >= static_cast<int>(_actionNodeList.size())) {
        EndAction();
        return;
    }
    SetAndStartCurrentAction(next);
}

void SequentialActionNode::Reflect(engine::TypeBuilder<SequentialActionNode>& t) {
    t.Base<ActionNode>();
    t.Field("_actionNodeList", &SequentialActionNode::_actionNodeList);
}

ENGINE_REGISTER_COMPONENT(SequentialActionNode);

}  // namespace Quillon::Dunmere
