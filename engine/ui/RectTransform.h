// The rectangle of a UI element, laid out inside its parent's rectangle by
// anchors (fractions of the parent), a pivot (fraction of itself), an
// anchored position and a size delta, in canvas units with y up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflect.h"

namespace engine {

class Canvas;

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

class RectTransform final : public Component {
public:
    const Vector2& anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v) { _anchorMin = v; }
    const Vector2& anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v) { _anchorMax = v; }
    const Vector2& pivot() const { return _pivot; }
    void SetPivot(Vector2 v) { _pivot = v; }
    const Vector2& anchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
    const Vector2& sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v) { _sizeDelta = v; }
    // Lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // This element's rectangle in its own space, the pivot at the origin.
    Rect rect() const;
    // Where the pivot sits in the parent's rectangle space.
    Vector2 LocalPivotPosition() const;
    // Moves the anchored position so the pivot sits there; anchors and size stay.
    void SetLocalPivotPosition(Vector2 position);
    // The parent element, or null for a root canvas or an element with no UI parent.
    RectTransform* ParentRect() const;
    // The root canvas this element is drawn by, or null.
    Canvas* RootCanvas() const;

    // Local rectangle space to screen pixels (origin bottom-left, y up),
    // through the parents, the canvas scale and each object's scale and z rotation.
    Matrix2D LocalToScreen() const;
    // The rectangle's corners on screen: lower-left, upper-left, upper-right, lower-right.
    void GetScreenCorners(Vector2 out[4]) const;
    // The axis-aligned screen rectangle around the corners.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vector2 screen) const;

    static void Reflect(TypeBuilder<RectTransform>& t);

private:
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
};

}  // namespace engine
