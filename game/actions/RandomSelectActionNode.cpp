/*
 * Picks a candidate by walking the list with one random number drawn against the sum of the
 * weights. SumOfWeight and the walk both read Weight(), which lifts low values to 1, so the total
 * and the shares agree. StartChosen then starts the pick and completes this node.
 */
#include "game/actions/RandomSelectActionNode.h"

#include <climits>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/services/Random.h"

namespace Quillon::Dunmere {

void RandomSelectActionNode::Awake() {
    if (_randomActionNodeList.empty()) engine::Debug::LogError("_randomActionNodeList.count = 0");
}

int RandomSelectActionNode::SumOfWeight() const {
    // Summed wide and capped, so a huge authored weight cannot wrap the total negative.
    int64_t total = 0;
    for (const RandomAction& entry : _randomActionNodeList) total += entry.Weight();
    return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

void RandomSelectActionNode::PlayAction() {
    int total = SumOfWeight();
    // Each entry weighs at least 1, so only an empty list gives a total of 0, and then no random
    // number is drawn.
    int r = total > 0 ? engine::Random::Range(0, total) : 0;
    for (size_t i = 0; i < _randomActionNodeList.size(); ++i) {
        int weight = _randomActionNodeList[i].Weight();
        // With weights 1, 3 and 2, a draw of 4 becomes 3 after the first entry and 0 after the
        // second, so the third is chosen.
        if (r < weight) {
            StartChosen(static_cast<int>(i));
            return;
        }
        r -= weight;
    }
    engine::Debug::LogError("_randomActionList no one can match the condition");
}

void RandomSelectActionNode::StartChosen(int index) {
    // The chosen node keeps its own callbacks; this node does not wait for it.
    if (ActionNode* node = _randomActionNodeList[index].ActionNode()) {
        node->StartAction();
    } else {
        engine::Debug::LogError(Describe(
            *this, "has no action node at _randomActionNodeList[" + std::to_string(index) + "]"));
    }
    // Reached for an empty entry too, so a missing node does not hold up a waiting sequence.
    EndAction();
}

void RandomSelectActionNode::RandomAction::Reflect(engine::TypeBuilder<RandomAction>& t) {
    t.Field("_actionNode", &RandomAction::_actionNode);
    t.Field("_weight", &RandomAction::_weight);
}

void RandomSelectActionNode::Reflect(engine::TypeBuilder<RandomSelectActionNode>& t) {
    t.Base<ActionNode>();
    t.Field("_randomActionNodeList", &RandomSelectActionNode::_randomActionNodeList);
}

ENGINE_REGISTER_NAMED(RandomSelectActionNode::RandomAction, "RandomAction", Struct);
ENGINE_REGISTER_COMPONENT(RandomSelectActionNode);

}  // namespace Quillon::Dunmere
