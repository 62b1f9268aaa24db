/*
 * Turns a flag-menu hint on when this component is enabled and off when it is disabled.
 * _isFlagHint picks the same hint both times.
 */
#include "game/tutorial/UITutorialFlagHintCaller.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/tutorial/UITutorialFlagMenu.h"

namespace Quillon::Dunmere {

// UITutorialFlagMenu sets its instance in Awake, so that has to have run before this is enabled,
// or the hint is not shown and an error is logged.
void UITutorialFlagHintCaller::OnEnable() {
    if (UITutorialFlagMenu* menu = UITutorialFlagMenu::Instance())
        menu->SetFlagHintActivate(_isFlagHint, true);
    else
        engine::Debug::LogError(engine::Format(
            "UITutorialFlagHintCaller on '{}': no UITutorialFlagMenu in the scene to show its hint",
            name()));
}

void UITutorialFlagHintCaller::OnDisable() {
    // When the scene closes the hints may go first; a gone hint needs no hiding.
    if (UITutorialFlagMenu* menu = UITutorialFlagMenu::Instance())
        menu->SetFlagHintActivate(_isFlagHint, false);
}

void UITutorialFlagHintCaller::Reflect(engine::TypeBuilder<UITutorialFlagHintCaller>& t) {
    t.Field("_isFlagHint", &UITutorialFlagHintCaller::_isFlagHint);
}

ENGINE_REGISTER_COMPONENT(UITutorialFlagHintCaller);

}  // namespace Quillon::Dunmere
