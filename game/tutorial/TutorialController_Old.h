// The earlier tutorial controller, with panels and tiles of its own and a smaller
// set of step actions; two step triggers still address it.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"

namespace Quillon::Dunmere {

class TutorialController_Old : public engine::Component {
public:
    void PressNextPanel();
    void NextTilePhase();
    void SpawnSucceedSFX();
    void ActiveTutorialObject(int index) { SetTutorialObjectActive(index, true); }
    void DeactiveTutorialObject(int index) { SetTutorialObjectActive(index, false); }
    void SetCurrentPlayerMoveSpeed(float value);
    void SetCurrentPlayerStateAsMove();
    void SetSpawnPointPosition(int positionIndex);
    void SetCurrentPlayerTransform(int transformIndex);
    void SetDragDistance(float value);
    // Stores the tutorial as played and leaves for the main menu; no usage event.
    void TutorialCompleted();

    static void Reflect(engine::TypeBuilder<TutorialController_Old>& t);

private:
    void SetTutorialObjectActive(int index, bool active);
    void SetAnimatorTrigger(const engine::Ref<engine::Animator>& animator, const char* trigger,
                            const char* field);

    engine::Ref<engine::Transform> _spawnPoint;
    engine::Ref<engine::Animator> _tutorialUIAnimator;
    engine::Ref<engine::Animator> _tileAnimator;
    engine::Ref<engine::Template> _teleportFX;
    std::vector<engine::Ref<engine::GameObject>> _tutorialObjectList;
    std::vector<engine::Ref<engine::Transform>> _tutorialSpawnPositionList;
    std::vector<engine::Ref<engine::Transform>> _tutorialPlayerTransformList;
    engine::Ref<engine::Template> _succeedSFX;
};

}  // namespace Quillon::Dunmere
