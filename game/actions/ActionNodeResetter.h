// Puts every action node of its object's hierarchy, inactive ones included,
// back to Standby so a scripted group can be played again.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class ActionNodeResetter : public engine::Component {
public:
    void ResetActionNode();

    static void Reflect(engine::TypeBuilder<ActionNodeResetter>& t);
};

}  // namespace Quillon::Dunmere
