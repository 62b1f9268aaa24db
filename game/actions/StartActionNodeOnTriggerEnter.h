// Starts its list of action nodes when the first collider of its lifetime
// enters its object's trigger; every later entry is ignored.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "game/actions/ActionNode.h"

namespace Quillon::Dunmere {

class StartActionNodeOnTriggerEnter : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Reflect(engine::TypeBuilder<StartActionNodeOnTriggerEnter>& t);

private:
    bool _triggered = false;
    std::vector<engine::Ref<ActionNode>> _actionNodeList;
};

}  // namespace Quillon::Dunmere
