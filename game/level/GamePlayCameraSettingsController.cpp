#include "game/level/GamePlayCameraSettingsController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/data/PrefsKeys.h"

namespace Quillon::Dunmere {

namespace {
// Levels are laid out for 1080 x 1920 design pixels at 60 pixels a unit: a frame of
// 18 x 32 units around the origin, its top 3.5 units the band the HUD sits on.
constexpr float kDesignWidth = 1080.0f;
constexpr float kDesignHeight = 1920.0f;
constexpr float kDesignSize = 16.0f;
constexpr float kDesignAspect = 0.5625f;
constexpr float kFrameWidth = 18.0f;
constexpr float kFrameHeight = 32.0f;
// Where no safe area is told, a notched phone keeps this much of the top (design pixels),
// the notch margin the notched layout has always had over the others'.
constexpr float kNotchDesignPixels = 126.72f;

// The canvases' scale, design pixels to screen pixels, as UICanvasScalerController
// sets it: the design width on narrow screens, the design height on wide ones.
float CanvasScale(float width, float height) {
    return std::min(width / kDesignWidth, height / kDesignHeight);
}
}  // namespace

engine::SafeAreaInsets GamePlayCameraSettingsController::ReservedEdges(float width, float height) {
    engine::SafeAreaInsets edges = engine::Screen::safeArea();
    if (edges.any()) return edges;
    if (engine::PlayerPrefs::GetString(PrefsKeys::DeviceModelType, "") == "iPhoneXLike") {
        edges.top = static_cast<int>(kNotchDesignPixels * CanvasScale(width, height));
    }
    return edges;
}

void GamePlayCameraSettingsController::Awake() {
    if (_camera) {
        _sceneSize = _camera->orthographicSize();
        _scenePosition = _camera->transform().position();
    }
    Fit();
}

// A window made narrower or a phone turned mid-level: the frame is fitted again.
void GamePlayCameraSettingsController::LateUpdate() {
    const engine::SafeAreaInsets edges = engine::Screen::safeArea();
    if (engine::Screen::width() != _fittedWidth || engine::Screen::height() != _fittedHeight ||
        !(edges == _fittedEdges))
        Fit();
}

void GamePlayCameraSettingsController::Fit() {
    _fittedWidth = engine::Screen::width();
    _fittedHeight = engine::Screen::height();
    _fittedEdges = engine::Screen::safeArea();
    const float w = static_cast<float>(_fittedWidth);
    const float h = static_cast<float>(_fittedHeight);
    if (w <= 0 || h <= 0) return;
    const engine::SafeAreaInsets edges = ReservedEdges(w, h);
    const float top = static_cast<float>(edges.top);
    const float usableWidth = w - static_cast<float>(edges.left + edges.right);
    const float usableHeight = h - top - static_cast<float>(edges.bottom);
    // The full design width across the whole screen, or the full height of what is usable.
    const bool fillsWidth =
        usableWidth / kFrameWidth <= usableHeight / kFrameHeight && usableWidth == w;
    const float pixelsPerUnit =
        std::max(1e-3f, std::min(usableWidth / kFrameWidth, usableHeight / kFrameHeight));
    // The frame's top edge, in screen pixels from the top: centred in what is usable.
    const float frameTop = top + (usableHeight - kFrameHeight * pixelsPerUnit) * 0.5f;
    PlaceStageFrames(w, h, frameTop, pixelsPerUnit);
    if (!_camera) {
        if (!_reportedNoCamera)
            engine::Debug::LogError("GamePlayCameraSettingsController on '" + name() +
                                    "' has no _camera to fit to the screen");
        _reportedNoCamera = true;
        return;
    }
    // 9:16 and wider with nothing kept: the scene's camera frames the level as it is.
    if (w / h >= kDesignAspect && !edges.any()) {
        _camera->SetOrthographicSize(_sceneSize);
        _camera->transform().SetPosition(_scenePosition);
        return;
    }
    SetCameraSize(w, h, fillsWidth ? 0 : pixelsPerUnit);
    SetCameraOffset(h, frameTop, pixelsPerUnit);
}

void GamePlayCameraSettingsController::SetCameraSize(float width, float height,
                                                     float pixelsPerUnit) {
    if (pixelsPerUnit == 0) {
        // The full design width fills the screen: 9 h / w, kept in this order so the
        // sizes match the layouts made for it exactly.
        _camera->SetOrthographicSize(kDesignWidth / ((kDesignHeight / height) * width) *
                                     kDesignSize);
        return;
    }
    _camera->SetOrthographicSize(height / (2 * pixelsPerUnit));
}

void GamePlayCameraSettingsController::SetCameraOffset(float height, float frameTop,
                                                       float pixelsPerUnit) {
    // The screen's top is orthographicSize above the camera; the frame's top is at 16.
    const float y = frameTop / pixelsPerUnit + kFrameHeight / 2 - height / (2 * pixelsPerUnit);
    _camera->transform().SetPosition({0, y, -10});
}

void GamePlayCameraSettingsController::PlaceStageFrames(float width, float height, float frameTop,
                                                        float pixelsPerUnit) {
    const float scale = CanvasScale(width, height);
    for (const auto& ref : _stageFrames) {
        engine::RectTransform* frame = ref.Get();
        if (!frame) {
            engine::Debug::LogError("GamePlayCameraSettingsController on '" + name() +
                                    "' has an empty entry in _stageFrames");
            continue;
        }
        frame->SetAnchorMin({0.5f, 1});
        frame->SetAnchorMax({0.5f, 1});
        frame->SetPivot({0.5f, 1});
        frame->SetAnchoredPosition({0, -frameTop / scale});
        frame->SetSizeDelta(
            {kFrameWidth * pixelsPerUnit / scale, kFrameHeight * pixelsPerUnit / scale});
    }
}

void GamePlayCameraSettingsController::Reflect(
    engine::TypeBuilder<GamePlayCameraSettingsController>& t) {
    t.Field("_camera", &GamePlayCameraSettingsController::_camera);
    t.Field("_stageFrames", &GamePlayCameraSettingsController::_stageFrames);
}

ENGINE_REGISTER_COMPONENT(GamePlayCameraSettingsController);

}  // namespace Quillon::Dunmere
