// Starts each entry at its own offset from the moment the timeline plays and
// completes once every entry has completed, whatever order they finish in.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/actions/ActionNode.h"

namespace Quillon::Dunmere {

class TimelineActionNode : public ActionNode {
public:
    // One entry: which node to start, and when, in seconds after the timeline starts.
    class TimelineAction {
    public:
        TimelineAction() = default;
        TimelineAction(Quillon::Dunmere::ActionNode* node, float time)
            : _actionNode(node), _time(time) {}

        Quillon::Dunmere::ActionNode* ActionNode() const { return _actionNode.Get(); }
        float Time() const { return _time; }

        static void Reflect(engine::TypeBuilder<TimelineAction>& t);

    private:
        engine::Ref<Quillon::Dunmere::ActionNode> _actionNode;
        float _time = 0;
    };

    static void Reflect(engine::TypeBuilder<TimelineActionNode>& t);

protected:
    void PlayAction() override;

private:
    void StartTimeLineAction();
    void CheckTimeLineListActionState();

    std::vector<TimelineAction> _timelineActionNodeList;
};

}  // namespace Quillon::Dunmere
