// Step trigger: its target used up (and every further target of its step, in any
// order), the press is let go and the click panel goes off; a delay later the step
// advances and the panel comes back in the same frame.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "game/tutorial/TutorialTargetTrigger.h"

namespace Quillon::Dunmere {

class TutorialController;

class TutorialSetNextTriggerByTargetDestroyed : public TutorialTargetTrigger {
public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<TutorialSetNextTriggerByTargetDestroyed>& t);

protected:
    void TargetUsed() override;
    void DelayOver() override;

private:
    void SetClickPanelActive(bool active) const;

    engine::Ref<TutorialController> _tutorialController;
    engine::Ref<DestroyableObject> _destroyableObject;
    // The step's other targets: a step that asks for all of them waits for the last.
    std::vector<engine::Ref<DestroyableObject>> _moreDestroyableObjects;
};

}  // namespace Quillon::Dunmere
