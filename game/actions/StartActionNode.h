// Starts its list of action nodes once, when its object is first activated.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "game/actions/ActionNode.h"

namespace Quillon::Dunmere {

class StartActionNode : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<StartActionNode>& t);

private:
    std::vector<engine::Ref<ActionNode>> _actionNodeList;
};

}  // namespace Quillon::Dunmere
