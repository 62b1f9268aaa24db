// Picks a canvas's reference resolution from the screen's shape: screens
// wider than 9:16 get a UI 1920 units high, taller ones a UI 1080 units wide,
// so every layout sees its full design size.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/CanvasScaler.h"

namespace Quillon::Dunmere {

class UICanvasScalerController : public engine::Component {
public:
    float CurrentRatio() const { return _currentRatio; }

    void Awake() override;
    // A window resized or a phone turned: the reference follows the new shape.
    void Update() override;

    static void Reflect(engine::TypeBuilder<UICanvasScalerController>& t);

private:
    void Apply();

    engine::Ref<engine::CanvasScaler> _canvasScaler;
    float _defaultRatio = 0.5625f;
    float _currentRatio = 0;
};

}  // namespace Quillon::Dunmere
