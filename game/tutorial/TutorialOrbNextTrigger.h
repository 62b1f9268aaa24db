// Step trigger of the earlier tutorial controller: a delay after its target
// is used up, the next panel.
#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "game/tutorial/TutorialTargetTrigger.h"

namespace Quillon::Dunmere {

class TutorialController_Old;

class TutorialOrbNextTrigger : public TutorialTargetTrigger {
public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<TutorialOrbNextTrigger>& t);

protected:
    void DelayOver() override;

private:
    engine::Ref<TutorialController_Old> _tutorialController;
    engine::Ref<DestroyableObject> _destroyAbleObject;
};

}  // namespace Quillon::Dunmere
