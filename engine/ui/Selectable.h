// Base of the interactive UI controls (Button, Slider): the interactable
// switch and the colour tints of the normal, pressed and disabled looks,
// applied to a target graphic.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable() const { return _interactable; }
    void SetInteractable(bool v);
    // Interactable and not switched off by a canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }
    // Where the keys' focus rests (a focus group sets it); it has a look of its own.
    bool focused() const { return _focused; }
    void SetFocused(bool on);
    // The focus's look shows only while the player is on keys or a pad: a player on
    // the pointer would take one tinted button for a fault. Focus groups switch it.
    static void ShowFocus(bool shown);
    static bool focusShown();
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { _targetGraphic = g; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<Selectable>& t);

protected:
    void ApplyTint();

    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    mutable Ref<Graphic> _ownGraphic;
    Color _normalColor = Color::white();
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Color _focusedColor{1.0f, 0.86f, 0.45f, 1.0f};
    bool _pressed = false;
    bool _focused = false;
};

}  // namespace engine
