/*
 * Works out a canvas's scale and its rectangle in canvas units, and gathers the graphics beneath
 * it by walking the object tree. Enabling and disabling put the canvas on and off the runtime's
 * CanvasPass, which asks for the rest.
 */
#include "engine/ui/Canvas.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Device.h"
#include "engine/ui/CanvasPass.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"

namespace engine {

float Canvas::scaleFactor() const {
    // An enabled scaler on the same object overrides the canvas's own factor, which is held to at
    // least 1e-4 because rect() divides by it.
    if (CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ScaleFor(Screen::width(), Screen::height());
    return _scaleFactor > 1e-4f ? _scaleFactor : 1e-4f;
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->GetComponent<Canvas>()) return false;
    return true;
}

Rect Canvas::rect() const {
    // A 1080 by 1920 screen at scale 2 gives {-270, -480, 540, 960}.
    float s = scaleFactor();
    float w = Screen::width() / s, h = Screen::height() / s;
    return {-w * 0.5f, -h * 0.5f, w, h};
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
        if (!o.activeSelf()) return;
        for (auto& c : o.components())
            if (auto* g = GameObject::Cast<Graphic>(c.get()); g && g->enabled()) out.push_back(g);
        for (int i = 0, n = o.ChildCount(); i < n; ++i) walk(*o.Child(i));
    };
    // The walk tests only each object's own active flag, so inactive ancestors are ruled out once
    // here.
    if (gameObject().activeInHierarchy()) walk(gameObject());
}

void Canvas::OnEnable() {
    CanvasPass::Get().AddCanvas(this);
}
void Canvas::OnDisable() {
    CanvasPass::Get().RemoveCanvas(this);
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::_sortingOrder);
    t.Field("scaleFactor", &Canvas::_scaleFactor);
}

ENGINE_REGISTER_COMPONENT(Canvas);

}  // namespace engine
