// Covers the strips beside the 1080-unit-wide layout on screens wider than
// 9:16, and removes itself where there is nothing to cover.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace Quillon::Dunmere {

class UIBlockerController : public engine::Component {
public:
    static constexpr float LayoutWidth = 1080.0f;
    static constexpr float LayoutHeight = 1920.0f;

    float CurrentRatio() const { return _currentRatio; }

    void Awake() override;

    static void Reflect(engine::TypeBuilder<UIBlockerController>& t);

private:
    float _defaultRatio = LayoutWidth / LayoutHeight;
    float _currentRatio = 0;
    engine::Ref<engine::RectTransform> _leftBlocker;
    engine::Ref<engine::RectTransform> _rightBlocker;
};

}  // namespace Quillon::Dunmere
