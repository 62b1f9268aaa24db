/*
 * Sets the assigned button interactable each time OnEnable runs, whatever state it was left in;
 * with no button assigned, every such call logs an error.
 */
#include "game/ui/common/UIResetButtonOnEnable.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Quillon::Dunmere {

void UIResetButtonOnEnable::OnEnable() {
    if (engine::Button* button = _button.Get()) {
        button->SetInteractable(true);
        return;
    }
    engine::Debug::LogError(
        engine::Format("UIResetButtonOnEnable on '{}': _button is empty", name()));
}

void UIResetButtonOnEnable::Reflect(engine::TypeBuilder<UIResetButtonOnEnable>& t) {
    t.Field("_button", &UIResetButtonOnEnable::_button);
}

ENGINE_REGISTER_COMPONENT(UIResetButtonOnEnable);

}  // namespace Quillon::Dunmere
