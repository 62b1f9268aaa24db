// Sits in a level's stage template: places the goal and the orbs at their
// marker points when the stage is spawned, then reveals them one after
// another, each orb after a fixed interval and the goal last.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"

namespace Quillon::Dunmere {

class StageObjectManager : public engine::Component {
public:
    engine::GameObject* CurrentGoal() const { return _currentGoal.Get(); }
    const std::vector<engine::Ref<engine::GameObject>>& OrbList() const { return _orbList; }
    // The places the map marks for orbs: as many orbs as the stage spawns.
    int OrbPlaceCount() const { return static_cast<int>(_orbRootList.size()); }

    void Awake() override;

    static void Reflect(engine::TypeBuilder<StageObjectManager>& t);

private:
    void SpawnGoal();
    void SpawnOrbs();
    // Only ever activates: the templates are stored inactive, so the copies
    // stay hidden and out of the physics until their turn.
    engine::Sequence ActiveStageObject();

    engine::Ref<engine::Template> _goal;
    engine::Ref<engine::GameObject> _currentGoal;
    engine::Ref<engine::Transform> _goalRoot;
    engine::Ref<engine::Template> _orb;
    std::vector<engine::Ref<engine::GameObject>> _orbList;
    std::vector<engine::Ref<engine::Transform>> _orbRootList;
    float _orbIntervalTime = 0.2f;
    float _goalIntervalTime = 0.5f;
};

}  // namespace Quillon::Dunmere
