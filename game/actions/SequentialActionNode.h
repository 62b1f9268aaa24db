// Runs its steps one after another: each step starts when the one before it
// completes, and the sequence completes with its last step.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/actions/ActionNode.h"

namespace Quillon::Dunmere {

class SequentialActionNode : public ActionNode {
public:
    void Awake() override;

    static void Reflect(engine::TypeBuilder<SequentialActionNode>& t);

protected:
    void PlayAction() override;

private:
    void SetAndStartCurrentAction(int actionIndex);
    void NextAction();

    engine::Ref<ActionNode> _currentAciton;
    // Position of _currentAciton; a node listed twice would otherwise be found
    // at its first place and replay the steps after it.
    int _currentIndex = -1;
    std::vector<engine::Ref<ActionNode>> _actionNodeList;
};

}  // namespace Quillon::Dunmere
