/*
 * Shows or hides one assigned panel object through two operations registered by name. Both go
 * through SetPanelActive, which logs an error when no panel is assigned; the message says whether
 * the failed request was to show or to hide.
 */
#include "game/ui/common/UIPanelSwitch.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Quillon::Dunmere {

void UIPanelSwitch::ShowPanel() {
    SetPanelActive(true);
}

void UIPanelSwitch::HidePanel() {
    SetPanelActive(false);
}

void UIPanelSwitch::SetPanelActive(bool active) {
    if (engine::GameObject* panel = _panel.Get()) {
        panel->SetActive(active);
        return;
    }
    engine::Debug::LogError(
        engine::Format("UIPanelSwitch on '{}': no _panel to {}", name(), active ? "show" : "hide"));
}

void UIPanelSwitch::Reflect(engine::TypeBuilder<UIPanelSwitch>& t) {
    t.Field("_panel", &UIPanelSwitch::_panel);
    t.Operation("ShowPanel", &UIPanelSwitch::ShowPanel);
    t.Operation("HidePanel", &UIPanelSwitch::HidePanel);
}

ENGINE_REGISTER_COMPONENT(UIPanelSwitch);

}  // namespace Quillon::Dunmere
