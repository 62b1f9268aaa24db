/*
 * Draws an on/off state by colouring the track and moving the knob. Either part may be unassigned:
 * Show skips it without an error and still records the state for IsOn.
 */
#include "game/ui/common/UIToggleSwitch.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Quillon::Dunmere {

void UIToggleSwitch::Show(bool on) {
    _isOn = on;
    if (engine::Image* track = _track.Get()) track->SetColor(on ? _onColor : _offColor);
    if (engine::RectTransform* knob = _knob.Get()) {
        // Only x is switched, to 30 for on and -30 for off by default; y stays as the scene placed
        // it.
        engine::Vector2 at = knob->anchoredPosition();
        knob->SetAnchoredPosition({on ? _knobOnX : _knobOffX, at.y});
    }
}

void UIToggleSwitch::Reflect(engine::TypeBuilder<UIToggleSwitch>& t) {
    t.Field("_track", &UIToggleSwitch::_track);
    t.Field("_knob", &UIToggleSwitch::_knob);
    t.Field("_onColor", &UIToggleSwitch::_onColor);
    t.Field("_offColor", &UIToggleSwitch::_offColor);
    t.Field("_knobOffX", &UIToggleSwitch::_knobOffX);
    t.Field("_knobOnX", &UIToggleSwitch::_knobOnX);
}

ENGINE_REGISTER_COMPONENT(UIToggleSwitch);

}  // namespace Quillon::Dunmere
