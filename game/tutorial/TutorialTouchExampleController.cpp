/*
 * Polls the step machine's animator and sends the example's animator its end trigger when the
 * named state is reached. The trigger does not remove anything itself: DestroyInTheEnd does, once
 * it is called.
 */
#include "game/tutorial/TutorialTouchExampleController.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/tutorial/TutorialNames.h"

namespace Quillon::Dunmere {

void TutorialTouchExampleController::DestroyInTheEnd() {
    // Removes the whole game object, not just this component, so the visible example goes with it.
    engine::Destroy(&gameObject());
}

void TutorialTouchExampleController::Start() {
    if (!_touchExampleAnimator || !_stateAnimator)
        engine::Debug::LogError(engine::Format(
            "TutorialTouchExampleController on '{}' has no {}; the example never ends", name(),
            _stateAnimator ? "_touchExampleAnimator" : "_stateAnimator"));
}

void TutorialTouchExampleController::Update() {
    if (_next || !_touchExampleAnimator || !_stateAnimator) return;
    // Looks only at layer 0 and only at the state of this moment, so a state entered and left
    // between two updates is not noticed.
    if (!_stateAnimator->GetCurrentAnimatorStateInfo(0).IsName(_nextStateName)) return;
    _next = true;
    _touchExampleAnimator->SetTrigger(TutorialNames::EndTrigger);
}

void TutorialTouchExampleController::Reflect(
    engine::TypeBuilder<TutorialTouchExampleController>& t) {
    t.Field("_touchExampleAnimator", &TutorialTouchExampleController::_touchExampleAnimator);
    t.Field("_stateAnimator", &TutorialTouchExampleController::_stateAnimator);
    t.Field("_nextStateName", &TutorialTouchExampleController::_nextStateName);
    // Registered by name so that the end animation can call it.
    t.Operation("DestroyInTheEnd", &TutorialTouchExampleController::DestroyInTheEnd);
}

ENGINE_REGISTER_COMPONENT(TutorialTouchExampleController);

}  // namespace Quillon::Dunmere
