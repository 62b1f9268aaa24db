/*
 * Works out the drawn colour of an element and whether a pointer hits it, taking the hit area from
 * its RectTransform.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Color Graphic::DrawColor() const {
    Color c = _color * _tint;
    // The group factor touches alpha only: 0.5 under a group alpha of 0.5 draws at 0.25.
    c.a *= CanvasGroup::AlphaOf(gameObject());
    return c;
}

bool Graphic::Raycast(Vector2 screen) const {
    if (!_raycastTarget) return false;
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::_color);
    t.Field("raycastTarget", &Graphic::_raycastTarget);
    t.Operation("SetRaycastTarget", &Graphic::SetRaycastTarget);
}

ENGINE_REGISTER_COMPONENT(Graphic);

}  // namespace engine
