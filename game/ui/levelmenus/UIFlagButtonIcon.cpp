/*
 * Recolours a button's icon step by step. Each Update picks a target colour from the animator's
 * tag and the button's state, then moves the icon part of the way there.
 */
#include "game/ui/levelmenus/UIFlagButtonIcon.h"

#include "engine/core/Time.h"
#include "game/ui/common/MenuAnimatorNames.h"

namespace Quillon::Dunmere {

engine::Color UIFlagButtonIcon::TargetColor() const {
    // The End tag is tested first, so a closing menu clears the icon even if its button is still
    // usable. An unset button counts as unusable.
    const engine::Animator* animator = _animator.Get();
    if (animator && animator->GetCurrentAnimatorStateInfo(0).IsTag(MenuAnimatorNames::Tag::End))
        return _clearColor;
    const engine::Button* button = _button.Get();
    return button && button->interactable() ? _activeColor : _deactiveColor;
}

// Scaled time on purpose: the easing halts with the game while it is paused.
void UIFlagButtonIcon::Update() {
    engine::Image* icon = _icon.Get();
    if (!icon) return;
    // A frame of 0.025 s gives t = 0.2, a fifth of the remaining way; from 0.125 s on, t is held
    // at 1 and the icon lands on the target.
    const float t = engine::Mathf::Clamp01(engine::Time::deltaTime() * EaseRate);
    icon->SetColor(engine::Color::Lerp(icon->color(), TargetColor(), t));
}

void UIFlagButtonIcon::Reflect(engine::TypeBuilder<UIFlagButtonIcon>& t) {
    t.Field("_animator", &UIFlagButtonIcon::_animator);
    t.Field("_button", &UIFlagButtonIcon::_button);
    t.Field("_icon", &UIFlagButtonIcon::_icon);
    t.Field("_activeColor", &UIFlagButtonIcon::_activeColor);
    t.Field("_deactiveColor", &UIFlagButtonIcon::_deactiveColor);
    t.Field("_clearColor", &UIFlagButtonIcon::_clearColor);
}

ENGINE_REGISTER_COMPONENT(UIFlagButtonIcon);

}  // namespace Quillon::Dunmere
