// The contract every scripted scene node keeps: started once from Standby, it
// does its one piece of work and reports completion through ActionHandler.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class ActionNode : public engine::Component {
public:
    enum class ActionState : int32_t { Standby = 0, Playing = 1, Done = 2 };

    // Completion callbacks, invoked once each time the node completes. Sequences
    // and timelines assign it, replacing whatever it held.
    engine::Action<> ActionHandler;

    void StartAction();
    void ResetActionNode();
    ActionState ActionStateInfo() const { return _actionState; }

    // Starts each node of a starter's list in order, without waiting for any;
    // an empty entry is reported with `owner`'s name and skipped.
    static void StartActionNodes(const std::vector<engine::Ref<ActionNode>>& list,
                                 const engine::Component& owner);

    // "'Object' (Type) <what>", so a content author finds the broken node.
    static std::string Describe(const engine::Component& who, const std::string& what);

    static void Reflect(engine::TypeBuilder<ActionNode>& t);

protected:
    // The node's own work. A bare node does nothing and so stays Playing.
    virtual void PlayAction() {}
    void EndAction();

    ActionState _actionState = ActionState::Standby;
};

}  // namespace Quillon::Dunmere
