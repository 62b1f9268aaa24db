/*
 * Sends pointer clicks and direct Press calls through one check before invoking OnClick.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Press() {
    // A disabled or non-interactable button drops the press silently.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    OnClick.Invoke();
}

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Base<Selectable>();
    t.Field("OnClick", &Button::OnClick);
    t.Operation("Press", &Button::Press);
}

ENGINE_REGISTER_COMPONENT(Button);

}  // namespace engine
