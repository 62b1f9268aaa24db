// The animated hand that shows a gesture: told to end once the step machine
// reaches the named state; its end animation removes it.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class TutorialTouchExampleController : public engine::Component {
public:
    // Called by the end of the example's end animation.
    void DestroyInTheEnd();

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<TutorialTouchExampleController>& t);

private:
    engine::Ref<engine::Animator> _touchExampleAnimator;
    engine::Ref<engine::Animator> _stateAnimator;
    std::string _nextStateName;
    // "End" is sent once, however long the step machine stays in that state.
    bool _next = false;
};

}  // namespace Quillon::Dunmere
