/*
 * Works out where a UI element lies from its anchors, pivot, anchored position and size delta.
 * Nothing is cached: rect and LocalToScreen each climb through ParentRect to the root canvas, or
 * to the screen if there is none, so a change to an ancestor shows in the next call. The corner,
 * bounding box and hit test methods all build on those two.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Device.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vector2 LerpV(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// An element outside any canvas is laid out against the whole screen at one unit per pixel.
Rect ScreenRectCentred() {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {-w * 0.5f, -h * 0.5f, w, h};
}
}  // namespace

Vector2 RectTransform::offsetMin() const {
    return _anchoredPosition - Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() const {
    return _anchoredPosition + Scale(_sizeDelta, Vector2::one() - _pivot);
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size 100
// and position 0 the low side is -50; setting it to -30 makes the size 80 and the position 10, so
// the high side is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Scale(offset, Vector2::one() - _pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Scale(offset, _pivot);
}

// Looks only at the direct parent: one without a RectTransform ends the chain, and the element is
// then laid out against the screen even if a canvas sits higher up.
RectTransform* RectTransform::ParentRect() const {
    if (Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return nullptr;
    Transform* p = transform().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

// Climbs all the way and keeps the last canvas found, so the outermost wins over nested ones.
Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    for (Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->GetComponent<Canvas>()) root = c;
    return root;
}

Rect RectTransform::rect() const {
    if (Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
    RectTransform* parent = ParentRect();
    Rect p = parent ? parent->rect() : ScreenRectCentred();
    // The anchors' share of the parent plus the size delta: anchors 0 and 1 in a parent 200 wide
    // with a delta of -20 give 180, and a pivot of 0.5 then puts the sides at -90 and 90.
    Vector2 span = Scale(_anchorMax - _anchorMin, p.size());
    Vector2 size = span + _sizeDelta;
    Vector2 min = -Scale(_pivot, size);
    return {min.x, min.y, size.x, size.y};
}

Vector2 RectTransform::LocalPivotPosition() const {
    RectTransform* parent = ParentRect();
    Rect p = parent ? parent->rect() : ScreenRectCentred();
    Vector2 a0 = p.min() + Scale(_anchorMin, p.size());
    Vector2 a1 = p.min() + Scale(_anchorMax, p.size());
    // The pivot also picks the point between the anchors that the position counts from; when both
    // anchors coincide, that is simply the anchor.
    return LerpV(a0, a1, _pivot) + _anchoredPosition;
}

void RectTransform::SetLocalPivotPosition(Vector2 position) {
    // The anchored position enters LocalPivotPosition as a plain sum, so adding the difference
    // lands exactly on the target.
    _anchoredPosition += position - LocalPivotPosition();
}

Matrix2D RectTransform::LocalToScreen() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) {
        float s = c->scaleFactor();
        // The root canvas's origin is the screen's centre, and its own transform's position,
        // rotation and scale are not used.
        return Matrix2D::TRS({w * 0.5f, h * 0.5f}, 0.0f, {s, s});
    }
    RectTransform* parent = ParentRect();
    Matrix2D base =
        parent ? parent->LocalToScreen() : Matrix2D::TRS({w * 0.5f, h * 0.5f}, 0.0f, {1, 1});
    const Transform& t = transform();
    return base * Matrix2D::TRS(LocalPivotPosition(), t.localEulerAngles().z,
                                {t.localScale().x, t.localScale().y});
}

void RectTransform::GetScreenCorners(Vector2 out[4]) const {
    Rect r = rect();
    Matrix2D m = LocalToScreen();
    out[0] = m.MultiplyPoint({r.xMin(), r.yMin()});
    out[1] = m.MultiplyPoint({r.xMin(), r.yMax()});
    out[2] = m.MultiplyPoint({r.xMax(), r.yMax()});
    out[3] = m.MultiplyPoint({r.xMax(), r.yMin()});
}

Rect RectTransform::ScreenRect() const {
    Vector2 c[4];
    GetScreenCorners(c);
    // Rotation or a negative scale can make any corner the lowest or leftmost, so all four are
    // compared.
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
          x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
          y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Matrix2D m = LocalToScreen();
    // A matrix with no area has no usable inverse, so such an element is never hit.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // scaled to nothing
    return rect().Contains(m.Inverse().MultiplyPoint(screen));
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::_anchorMin);
    t.Field("anchorMax", &RectTransform::_anchorMax);
    t.Field("pivot", &RectTransform::_pivot);
    t.Field("anchoredPosition", &RectTransform::_anchoredPosition);
    t.Field("sizeDelta", &RectTransform::_sizeDelta);
}

ENGINE_REGISTER_COMPONENT(RectTransform);

}  // namespace engine
