// Starts its list of action nodes each time content calls StartActionNode:
// an event list, a control, an animation event or a delayed call by name.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "game/actions/ActionNode.h"

namespace Quillon::Dunmere {

class StartActionNodeByInvoke : public engine::Component {
public:
    void StartActionNode();

    static void Reflect(engine::TypeBuilder<StartActionNodeByInvoke>& t);

private:
    std::vector<engine::Ref<ActionNode>> _actionNodeList;
};

}  // namespace Quillon::Dunmere
