/*
 * Lets a menu's focus group take keys only while its animator is in the standby state. OnEnable
 * sets this as the menu appears and Update renews it each frame, so the group follows the animator
 * without being told of changes.
 */
#include "game/ui/common/UIMenuFocus.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Quillon::Dunmere {

bool UIMenuFocus::Resting() const {
    const engine::Animator* animator = _animator.Get();
    // The name is compared exactly, so a misspelled _standbyState keeps the group off for good.
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(_standbyState);
}

// A key pressed in the opening frames must not reach a button still flying in.
void UIMenuFocus::OnEnable() {
    if (engine::FocusGroup* group = _focusGroup.Get()) group->SetNavigable(Resting());
}

void UIMenuFocus::Update() {
    engine::FocusGroup* group = _focusGroup.Get();
    if (!group || !_animator.Get()) {
        // _reported is never reset, which limits the error to one per component instead of one per
        // frame.
        if (!_reported)
            engine::Debug::LogError(engine::Format("UIMenuFocus on '{}': {} is empty", name(),
                                                   group ? "_animator" : "_focusGroup"));
        _reported = true;
        // Without an animator the standby state cannot be known, so the group stays off.
        if (group) group->SetNavigable(false);
        return;
    }
    group->SetNavigable(Resting());
}

void UIMenuFocus::Reflect(engine::TypeBuilder<UIMenuFocus>& t) {
    t.Field("_animator", &UIMenuFocus::_animator);
    t.Field("_focusGroup", &UIMenuFocus::_focusGroup);
    t.Field("_standbyState", &UIMenuFocus::_standbyState);
}

ENGINE_REGISTER_COMPONENT(UIMenuFocus);

}  // namespace Quillon::Dunmere
