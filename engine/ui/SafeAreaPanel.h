// Keeps a UI rectangle clear of the screen edges the device keeps (a notch, a
// camera cut-out, a home indicator): each of its sides that rests on an edge of
// the screen moves inward by that edge's inset, in the canvas's units. A side
// anchored at both edges (stretched) shrinks; one anchored at a single edge
// moves the whole rectangle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflect.h"
#include "engine/services/Device.h"

namespace engine {

class RectTransform;

class SafeAreaPanel : public Component {
public:
    void Awake() override;
    // The insets can change with the screen (a phone turned); they are read each frame.
    void LateUpdate() override;

    static void Reflect(TypeBuilder<SafeAreaPanel>& t);

private:
    void Apply();

    RectTransform* _rect = nullptr;
    Vector2 _offsetMin;  // as authored
    Vector2 _offsetMax;
    SafeAreaInsets _applied;
    float _appliedScale = 0;
};

}  // namespace engine
