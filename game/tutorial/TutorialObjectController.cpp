/*
 * Turns scene objects on and off for the tutorial's steps: one click panel with a field of its
 * own, and a list addressed by index. The public calls come in on and off pairs, each pair sharing
 * one private setter that takes the wanted state.
 */
#include "game/tutorial/TutorialObjectController.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/tutorial/TutorialSceneAccess.h"

namespace Quillon::Dunmere {

// Changes only the panel's active state. A press already begun is not released here;
// TutorialController::ClearInput does that.
void TutorialObjectController::SetClickPanelActive(bool active) {
    if (engine::GameObject* panel = _clickPanel.Get())
        panel->SetActive(active);
    else
        engine::Debug::LogError(engine::Format(
            "TutorialObjectController on '{}' has no _clickPanel to switch", name()));
}

// A null from Element, as for an entry left unset, ends the call with nothing switched.
void TutorialObjectController::SetObjectActive(int index, bool active) {
    if (engine::GameObject* object =
            TutorialSceneAccess::Element(_objectList, index, *this, "_objectList"))
        object->SetActive(active);
}

void TutorialObjectController::Reflect(engine::TypeBuilder<TutorialObjectController>& t) {
    t.Field("_clickPanel", &TutorialObjectController::_clickPanel);
    t.Field("_objectList", &TutorialObjectController::_objectList);
    t.Operation("ActiveClickPanel", &TutorialObjectController::ActiveClickPanel);
    t.Operation("DeactiveClickPanel", &TutorialObjectController::DeactiveClickPanel);
    t.Operation("ActiveObjectByIndex", &TutorialObjectController::ActiveObjectByIndex);
    t.Operation("DeactiveObjectByIndex", &TutorialObjectController::DeactiveObjectByIndex);
}

ENGINE_REGISTER_COMPONENT(TutorialObjectController);

}  // namespace Quillon::Dunmere
