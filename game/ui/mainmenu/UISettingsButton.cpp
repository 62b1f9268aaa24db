/*
 * Opens the settings panel by activating the object set in _settingsMenu. Without that object a
 * click changes nothing and logs an error naming this button, so a scene set up incompletely shows
 * in the log.
 */
#include "game/ui/mainmenu/UISettingsButton.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Quillon::Dunmere {

void UISettingsButton::OnButtonClick() {
    if (engine::GameObject* menu = _settingsMenu.Get()) {
        menu->SetActive(true);
        return;
    }
    engine::Debug::LogError(
        engine::Format("UISettingsButton on '{}': no _settingsMenu to open", name()));
}

void UISettingsButton::Reflect(engine::TypeBuilder<UISettingsButton>& t) {
    t.Field("_settingsMenu", &UISettingsButton::_settingsMenu);
    t.Operation("OnButtonClick", &UISettingsButton::OnButtonClick);
}

ENGINE_REGISTER_COMPONENT(UISettingsButton);

}  // namespace Quillon::Dunmere
