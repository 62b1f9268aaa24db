// A value between a minimum and a maximum, optionally whole numbers, set by
// code or by pressing and dragging along its rectangle; the fill and handle
// rectangles follow the value, and every change fires OnValueChanged.
#pragma once

#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    EventList OnValueChanged;

    float value() const { return _value; }
    // Clamps (and rounds for whole numbers); fires OnValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float minValue() const { return _minValue; }
    void SetMinValue(float v);
    float maxValue() const { return _maxValue; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    Direction direction() const { return _direction; }
    void SetDirection(Direction d) { _direction = d; }
    RectTransform* fillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* r) { _fillRect = r; }
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* r) { _handleRect = r; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void Start() override;

    static void Reflect(TypeBuilder<Slider>& t);

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);

    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
};

}  // namespace engine
