/*
 * Gives the panels built on it a shared way to close: the return button and the back key set the
 * same trigger, and DeactiveTempMenu deactivates the panel object.
 */
#include "game/ui/settings/UITempPanel.h"

#include "game/ui/common/MenuAnimatorNames.h"

namespace Quillon::Dunmere {

void UITempPanel::PressReturnButton() {
    SetTrigger(MenuAnimatorNames::Trigger::ReturnButton);
}

void UITempPanel::DeactiveTempMenu() {
    DeactivateObject(_tempMenu.Get(), "_tempMenu");
}

void UITempPanel::Update() {
    // The key counts only in the standby state that the derived class names.
    if (!BackKeyDown(true) || !IsInState(_standbyState)) return;
    PressReturnButton();
    PlayButtonSound();
}

void UITempPanel::Reflect(engine::TypeBuilder<UITempPanel>& t) {
    t.Base<UIMenuPanel>();
    t.Field("_tempMenu", &UITempPanel::_tempMenu);
    t.Operation("PressReturnButton", &UITempPanel::PressReturnButton);
    t.Operation("DeactiveTempMenu", &UITempPanel::DeactiveTempMenu);
}

ENGINE_REGISTER_NAMED(UITempPanel, "UITempPanel", Component);

}  // namespace Quillon::Dunmere
