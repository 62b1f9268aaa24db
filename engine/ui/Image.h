// A UI image: a sprite (bitmap or shape) stretched over the element's
// rectangle, or a flat rectangle of its colour when it has no sprite; a
// filled image shows only a share of itself.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Sprite* sprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* s) { _sprite = s; }
    Type type() const { return _type; }
    void SetType(Type t) { _type = t; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3
    // left.
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool v) { _fillClockwise = v; }
    bool preserveAspect() const { return _preserveAspect; }

    static void Reflect(TypeBuilder<Image>& t);

private:
    Ref<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

}  // namespace engine
