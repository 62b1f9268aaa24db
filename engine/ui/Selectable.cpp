#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {
// Whether the run's player steers by keys or a pad, so the focused control shows it.
struct FocusLook : RuntimeModule {
    bool shown = false;
};
}  // namespace

void Selectable::ShowFocus(bool shown) {
    Runtime::CurrentModule<FocusLook>().shown = shown;
}

bool Selectable::focusShown() {
    return Runtime::CurrentModule<FocusLook>().shown;
}

void Selectable::SetInteractable(bool v) {
    _interactable = v;
    // Ends a press in progress, so switching back on shows the normal look.
    if (!v) _pressed = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::InteractableAt(gameObject());
}

Graphic* Selectable::targetGraphic() const {
    if (_targetGraphic) return _targetGraphic.Get();
    // The object's own graphic, found once: the tint is applied every frame.
    if (!_ownGraphic) _ownGraphic = GetComponent<Graphic>();
    return _ownGraphic.Get();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (!IsInteractable())
        g->SetTint(_disabledColor);
    else
        g->SetTint(_pressed                   ? _pressedColor
                   : _focused && focusShown() ? _focusedColor
                                              : _normalColor);
}

void Selectable::SetFocused(bool on) {
    _focused = on;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Done without an interactable check, so a control switched off during a press still lets go
    // of it.
    _pressed = false;
    ApplyTint();
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    _pressed = false;
    ApplyTint();
}

// Canvas groups above may switch interaction at any time; the look follows each frame.
void Selectable::LateUpdate() {
    ApplyTint();
}

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::_interactable);
    t.Field("targetGraphic", &Selectable::_targetGraphic);
    t.Field("normalColor", &Selectable::_normalColor);
    t.Field("pressedColor", &Selectable::_pressedColor);
    t.Field("disabledColor", &Selectable::_disabledColor);
    t.Field("focusedColor", &Selectable::_focusedColor);
    t.Operation("SetInteractable", &Selectable::SetInteractable);
}

ENGINE_REGISTER_COMPONENT(Selectable);

}  // namespace engine
