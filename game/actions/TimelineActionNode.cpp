#include "game/actions/TimelineActionNode.h"

#include "engine/core/Log.h"

namespace Quillon::Dunmere {

void TimelineActionNode::PlayAction() {
    if (_timelineActionNodeList.empty()) {
        engine::Debug::LogError("Sequential event list count == 0");
        return;
    }
    StartTimeLineAction();
}

void TimelineActionNode::StartTimeLineAction() {
    bool anyScheduled = false;
    for (size_t i = 0; i < _timelineActionNodeList.size(); ++i) {
        ActionNode* node = _timelineActionNodeList[i].ActionNode();
        if (!node) {
            engine::Debug::LogError(Describe(
                *this, "has no action node at _timelineActionNodeList[" + std::to_string(i) + "]"));
            continue;
        }
        node->ActionHandler = engine::Action<>();
        node->ActionHandler.Add(this, &TimelineActionNode::CheckTimeLineListActionState);
        // Every offset counts from now, so entries overlap freely. The scheduler keeps
        // schedule order among calls due in one frame, which keeps list order here.
        node->Invoke("StartAction", _timelineActionNodeList[i].Time());
        anyScheduled = true;
    }
    // Only empty entries: nothing will ever call back, so finish now.
    if (!anyScheduled) EndAction();
}

void TimelineActionNode::CheckTimeLineListActionState() {
    for (const TimelineAction& entry : _timelineActionNodeList) {
        ActionNode* node = entry.ActionNode();
        if (node && node->ActionStateInfo() != ActionState::Done) return;
    }
    EndAction();
}

void TimelineActionNode::TimelineAction::Reflect(engine::TypeBuilder<TimelineAction>& t) {
    t.Field("_actionNode", &TimelineAction::_actionNode);
    t.Field("_time", &TimelineAction::_time);
}

void TimelineActionNode::Reflect(engine::TypeBuilder<TimelineActionNode>& t) {
    t.Base<ActionNode>();
    t.Field("_timelineActionNodeList", &TimelineActionNode::_timelineActionNodeList);
}

ENGINE_REGISTER_NAMED(TimelineActionNode::TimelineAction, "TimelineAction", Struct);
ENGINE_REGISTER_COMPONENT(TimelineActionNode);

}  // namespace Quillon::Dunmere
