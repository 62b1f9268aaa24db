/*
 * Advances the earlier controller's panels after a watched object is used up. Start hands the
 * target to the base class through Watch, and the base's DelayOver hook is answered with
 * PressNextPanel.
 */
#include "game/tutorial/TutorialOrbNextTrigger.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/tutorial/TutorialController_Old.h"

namespace Quillon::Dunmere {

void TutorialOrbNextTrigger::Start() {
    Watch(_destroyAbleObject.Get(), "_destroyAbleObject");
}

void TutorialOrbNextTrigger::DelayOver() {
    // The reference is first looked at here, so an unset controller shows up only when the delay
    // ends, not at Start.
    if (TutorialController_Old* controller = _tutorialController.Get())
        controller->PressNextPanel();
    else
        engine::Debug::LogError(engine::Format(
            "TutorialOrbNextTrigger on '{}' has no _tutorialController to advance", name()));
}

void TutorialOrbNextTrigger::Reflect(engine::TypeBuilder<TutorialOrbNextTrigger>& t) {
    t.Field("_tutorialController", &TutorialOrbNextTrigger::_tutorialController);
    t.Field("_destroyAbleObject", &TutorialOrbNextTrigger::_destroyAbleObject);
    // _delay is inherited, and registering it here makes it settable on this component.
    t.Field("_delay", &TutorialOrbNextTrigger::_delay);
}

ENGINE_REGISTER_COMPONENT(TutorialOrbNextTrigger);

}  // namespace Quillon::Dunmere
