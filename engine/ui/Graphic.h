// Base of the visible UI elements (Image, Text): a colour, whether pointer
// raycasts stop at it, and a tint that buttons apply for their pressed and
// disabled looks without touching the authored colour.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic : public Component {
public:
    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }
    const Color& tint() const { return _tint; }
    void SetTint(const Color& c) { _tint = c; }

    RectTransform* rectTransform() const;
    // Colour as drawn: colour times tint, alpha times the canvas groups above.
    Color DrawColor() const;
    // Whether a pointer at `screen` hits this element.
    virtual bool Raycast(Vector2 screen) const;

    static void Reflect(TypeBuilder<Graphic>& t);

protected:
    Color _color = Color::white();
    bool _raycastTarget = true;
    Color _tint = Color::white();
};

}  // namespace engine
