// What a UI element learns about a pointer, and the handler interfaces a
// component implements to receive pointer-down, pointer-up, click, drag and the
// drag's end.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 pressPosition;  // where this press began
    Vector2 delta;          // movement since the last event of this pointer
    float pressTime = 0;    // unscaled seconds at which this press began
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};

// A drag handler told of the release before the click. Returning true takes the
// press as its own gesture (a swipe): the control it began on then makes no click.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual bool OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace engine
