/*
 * Keeps the canvas scaler's reference resolution in the screen's own aspect, holding the design
 * height on wide screens and the design width on narrow ones. Awake finds the scaler and applies
 * this once; Update applies it again when the aspect changes.
 */
#include "game/title/UICanvasScalerController.h"

#include "engine/core/Log.h"
#include "engine/services/Device.h"

namespace Quillon::Dunmere {

namespace {
constexpr float kDesignWidth = 1080.0f;
constexpr float kDesignHeight = 1920.0f;
constexpr float kMatchWidth = 0.0f;
constexpr float kMatchHeight = 1.0f;
}  // namespace

void UICanvasScalerController::Awake() {
    _canvasScaler = GetComponent<engine::CanvasScaler>();
    if (!_canvasScaler) {
        engine::Debug::LogError("UICanvasScalerController on '" + name() +
                                "' has no CanvasScaler on its object");
        return;
    }
    Apply();
}

void UICanvasScalerController::Update() {
    if (!_canvasScaler) return;
    const float ratio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // Exact comparison works because Apply stores the result of this same division, so an
    // unchanged screen gives an equal value.
    if (ratio != _currentRatio) Apply();
}

void UICanvasScalerController::Apply() {
    _currentRatio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    if (_currentRatio >= _defaultRatio) {
        // A 1536 by 2048 screen, ratio 0.75, gets a reference of 1440 by 1920 when it takes this
        // branch.
        _canvasScaler->SetReferenceResolution({_currentRatio * kDesignHeight, kDesignHeight});
        _canvasScaler->SetMatchWidthOrHeight(kMatchHeight);
    } else {
        // A 1080 by 2400 screen, ratio 0.45, gets 1080 by 2400 when it falls below _defaultRatio.
        _canvasScaler->SetReferenceResolution({kDesignWidth, kDesignWidth / _currentRatio});
        _canvasScaler->SetMatchWidthOrHeight(kMatchWidth);
    }
}

void UICanvasScalerController::Reflect(engine::TypeBuilder<UICanvasScalerController>& t) {
    t.Field("_defaultRatio", &UICanvasScalerController::_defaultRatio);
}

ENGINE_REGISTER_COMPONENT(UICanvasScalerController);

}  // namespace Quillon::Dunmere
