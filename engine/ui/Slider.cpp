/*
 * Holds a value within a range and keeps the fill and handle anchors in step with it. Setters,
 * range changes and pointer input all end in Set(), which constrains the value, updates the
 * visuals and then fires OnValueChanged if asked to and the value differs. Pointer positions
 * become a 0 to 1 share of the track first.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

float Slider::Constrain(float v) const {
    // Sorted because the minimum may be above the maximum; a range of 10 to 0 clamps like 0 to 10.
    float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Constrain(v);
    if (v == _value) {
        // The share can change while the value does not, as when the maximum goes from 10 to 20 at
        // value 5, so the visuals are still refreshed.
        UpdateVisuals();
        return;
    }
    _value = v;
    // Comes before the event, so listeners see fill and handle already in place.
    UpdateVisuals();
    if (notify) OnValueChanged.Invoke();
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    _minValue = v;
    // Puts the current value through the new range: raising the minimum to 5 at value 3 moves it
    // to 5 and fires the event.
    Set(_value, true);
}

void Slider::SetMaxValue(float v) {
    _maxValue = v;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it reads as the start.
    if (std::fabs(_maxValue - _minValue) < 1e-9f) return 0.0f;
    return Mathf::Clamp01((_value - _minValue) / (_maxValue - _minValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(_minValue + (_maxValue - _minValue) * Mathf::Clamp01(t));
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool horizontal = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft;
    bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    int axis = horizontal ? 0 : 1;
    auto set = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = _fillRect.Get()) {
        // Only the coordinate along the slider changes. At t = 0.3 the fill spans 0 to 0.3, or 0.7
        // to 1 when reversed.
        fill->SetAnchorMin(set(fill->anchorMin(), reversed ? 1.0f - t : 0.0f));
        fill->SetAnchorMax(set(fill->anchorMax(), reversed ? 1.0f : t));
    }
    if (RectTransform* handle = _handleRect.Get()) {
        float at = reversed ? 1.0f - t : t;
        handle->SetAnchorMin(set(handle->anchorMin(), at));
        handle->SetAnchorMax(set(handle->anchorMax(), at));
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    // The track is the area the fill or handle moves in, as the player sees it.
    RectTransform* track = nullptr;
    if (RectTransform* h = _handleRect.Get()) track = h->ParentRect();
    if (!track)
        if (RectTransform* f = _fillRect.Get()) track = f->ParentRect();
    // Reached when neither handle nor fill is set or has a parent rectangle.
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    Rect r = track->rect();
    Vector2 local = track->LocalToScreen().Inverse().MultiplyPoint(screen);
    bool horizontal = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft;
    // On a track from -100 to 100, a local x of -40 gives 60 / 200 = 0.3, or 0.7 after the flip
    // for RightToLeft. Points beyond the ends are clamped in SetNormalizedValue().
    float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                         : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    if (_direction == Direction::RightToLeft || _direction == Direction::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The base class makes the same check but does not report it, so it is repeated here.
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::Start() {
    // Constrains and shows the initial value without telling listeners.
    Set(_value, false);
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Base<Selectable>();
    t.Field("minValue", &Slider::_minValue);
    t.Field("maxValue", &Slider::_maxValue);
    t.Field("wholeNumbers", &Slider::_wholeNumbers);
    t.Field("value", &Slider::_value);
    t.Field("direction", &Slider::_direction);
    t.Field("fillRect", &Slider::_fillRect);
    t.Field("handleRect", &Slider::_handleRect);
    t.Field("OnValueChanged", &Slider::OnValueChanged);
    t.Operation("SetValue", &Slider::SetValue);
}

ENGINE_REGISTER_ENUM(Slider::Direction, {{"LeftToRight", 0},
                                         {"RightToLeft", 1},
                                         {"BottomToTop", 2},
                                         {"TopToBottom", 3}});
ENGINE_REGISTER_COMPONENT(Slider);

}  // namespace engine
