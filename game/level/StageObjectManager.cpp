/*
 * Builds a stage's goal and orbs in Awake, then starts a timed sequence that switches them on.
 * Both spawn steps come before the sequence, which reads the _orbList and _currentGoal they fill.
 * Missing templates or markers are logged without stopping the rest, and objects gone by their
 * turn are skipped.
 */
#include "game/level/StageObjectManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Quillon::Dunmere {

void StageObjectManager::Awake() {
    SpawnGoal();
    SpawnOrbs();
    StartSequence(ActiveStageObject());
}

void StageObjectManager::SpawnGoal() {
    if (!_goal) {
        engine::Debug::LogError("StageObjectManager on '" + name() + "' has no _goal template");
        return;
    }
    engine::Transform* root = _goalRoot.Get();
    if (!root) {
        engine::Debug::LogError("StageObjectManager on '" + name() +
                                "' has no _goalRoot; the goal stands at the stage's origin");
        root = &transform();
    }
    _currentGoal = engine::Instantiate(*_goal, root->position(), root->eulerAngles(), root);
}

void StageObjectManager::SpawnOrbs() {
    _orbList.clear();
    if (!_orb) {
        // No template and no markers is a valid stage without orbs, so only markers left without a
        // template are reported.
        if (!_orbRootList.empty())
            engine::Debug::LogError("StageObjectManager on '" + name() +
                                    "' has orb markers but no _orb template");
        return;
    }
    for (size_t i = 0; i < _orbRootList.size(); ++i) {
        engine::Transform* root = _orbRootList[i].Get();
        if (!root) {
            engine::Debug::LogError("StageObjectManager on '" + name() + "': orb marker " +
                                    std::to_string(i) + " is empty and gets no orb");
            // A skipped marker adds no entry, so _orbList can be shorter than _orbRootList and
            // their indices need not match.
            continue;
        }
        _orbList.emplace_back(
            engine::Instantiate(*_orb, root->position(), root->eulerAngles(), root));
    }
}

engine::Sequence StageObjectManager::ActiveStageObject() {
    // Iterate by index: the list itself is never changed, but an orb already
    // taken leaves only an empty reference behind.
    for (size_t i = 0; i < _orbList.size(); ++i) {
        // The wait is spent even when this orb is already gone. With the default times, three orbs
        // appear at about 0.2, 0.4 and 0.6 seconds and the goal at 1.1.
        co_await engine::WaitForSeconds(_orbIntervalTime);
        if (engine::GameObject* orb = _orbList[i].Get()) orb->SetActive(true);
    }
    co_await engine::WaitForSeconds(_goalIntervalTime);
    if (engine::GameObject* goal = _currentGoal.Get()) goal->SetActive(true);
}

void StageObjectManager::Reflect(engine::TypeBuilder<StageObjectManager>& t) {
    t.Field("_goal", &StageObjectManager::_goal);
    t.Field("_goalRoot", &StageObjectManager::_goalRoot);
    t.Field("_orb", &StageObjectManager::_orb);
    t.Field("_orbRootList", &StageObjectManager::_orbRootList);
    t.Field("_orbIntervalTime", &StageObjectManager::_orbIntervalTime);
    t.Field("_goalIntervalTime", &StageObjectManager::_goalIntervalTime);
}

ENGINE_REGISTER_COMPONENT(StageObjectManager);

}  // namespace Quillon::Dunmere
