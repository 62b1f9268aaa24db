/*
 * Advances the tutorial after all of a step's destroyable targets have been used, and keeps the
 * click panel off during the delay in between. Start only hands the targets to Watch; the base
 * class counts them, calls TargetUsed at the last one and DelayOver when the delay has run out.
 * Both go through SetClickPanelActive, one to switch the panel off and the other to bring it back.
 */
#include "game/tutorial/TutorialSetNextTriggerByTargetDestroyed.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/input/InputManager.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialObjectController.h"

namespace Quillon::Dunmere {

void TutorialSetNextTriggerByTargetDestroyed::Start() {
    // The single field and the list feed the same set in the base class, so a target named in both
    // is still waited for once.
    Watch(_destroyableObject.Get(), "_destroyableObject");
    for (const engine::Ref<DestroyableObject>& target : _moreDestroyableObjects)
        Watch(target.Get(), "_moreDestroyableObjects entry");
}

void TutorialSetNextTriggerByTargetDestroyed::TargetUsed() {
    // The player cannot touch the screen until the next step.
    if (InputManager* input = InputManager::Instance())
        input->ClickUp();
    else
        engine::Debug::LogError(engine::Format(
            "TutorialSetNextTriggerByTargetDestroyed on '{}': no InputManager in the scene to "
            "release",
            name()));
    SetClickPanelActive(false);
}

void TutorialSetNextTriggerByTargetDestroyed::DelayOver() {
    if (TutorialController* controller = _tutorialController.Get())
        controller->SetNextTrigger();
    else
        engine::Debug::LogError(engine::Format(
            "TutorialSetNextTriggerByTargetDestroyed on '{}' has no _tutorialController to advance",
            name()));
    // Runs with or without a _tutorialController, so that a missing reference does not by itself
    // leave the panel off for the rest of the scene.
    SetClickPanelActive(true);
}

void TutorialSetNextTriggerByTargetDestroyed::SetClickPanelActive(bool active) const {
    // The panel is reached through the TutorialController instance, not through the
    // _tutorialController field, so either can be missing while the other works, and each has its
    // own error line.
    const TutorialController* tutorial = TutorialController::Instance();
    TutorialObjectController* objects = tutorial ? tutorial->ObjectController() : nullptr;
    if (!objects) {
        engine::Debug::LogError(engine::Format(
            "TutorialSetNextTriggerByTargetDestroyed on '{}': no {} to switch the click panel",
            name(),
            tutorial ? "ObjectController on the TutorialController" : "TutorialController"));
        return;
    }
    if (active)
        objects->ActiveClickPanel();
    else
        objects->DeactiveClickPanel();
}

void TutorialSetNextTriggerByTargetDestroyed::Reflect(
    engine::TypeBuilder<TutorialSetNextTriggerByTargetDestroyed>& t) {
    t.Field("_tutorialController", &TutorialSetNextTriggerByTargetDestroyed::_tutorialController);
    t.Field("_destroyableObject", &TutorialSetNextTriggerByTargetDestroyed::_destroyableObject);
    t.Field("_moreDestroyableObjects",
            &TutorialSetNextTriggerByTargetDestroyed::_moreDestroyableObjects);
    // _delay is declared in TutorialTargetTrigger, which has no Reflect of its own, so the derived
    // trigger has to register it.
    t.Field("_delay", &TutorialSetNextTriggerByTargetDestroyed::_delay);
}

ENGINE_REGISTER_COMPONENT(TutorialSetNextTriggerByTargetDestroyed);

}  // namespace Quillon::Dunmere
