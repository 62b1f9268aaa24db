// Starts one of its candidates, picked by weighted chance from the shared
// seeded random, and completes at once without waiting for it.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/actions/ActionNode.h"

namespace Quillon::Dunmere {

class RandomSelectActionNode : public ActionNode {
public:
    // One candidate and its relative chance; weights below 1 count as 1.
    class RandomAction {
    public:
        RandomAction() = default;
        RandomAction(Quillon::Dunmere::ActionNode* node, int weight)
            : _actionNode(node), _weight(weight) {}

        Quillon::Dunmere::ActionNode* ActionNode() const { return _actionNode.Get(); }
        int Weight() const { return _weight >= 1 ? _weight : 1; }

        static void Reflect(engine::TypeBuilder<RandomAction>& t);

    private:
        engine::Ref<Quillon::Dunmere::ActionNode> _actionNode;
        int _weight = 1;
    };

    void Awake() override;
    int SumOfWeight() const;

    static void Reflect(engine::TypeBuilder<RandomSelectActionNode>& t);

protected:
    void PlayAction() override;

private:
    void StartChosen(int index);

    std::vector<RandomAction> _randomActionNodeList;
};

}  // namespace Quillon::Dunmere
