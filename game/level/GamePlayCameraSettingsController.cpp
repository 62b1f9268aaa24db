#include "game/level/GamePlayCameraSettingsController.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/Device.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/data/PrefsKeys.h"

namespace Quillon::Dunmere {

namespace {
// Levels are laid out for 1080 x 1920 design pixels at 60 pixels a unit.
constexpr float kDesignWidth = 1080.0f;
constexpr float kDesignHeight = 1920.0f;
constexpr float kDesignSize = 16.0f;
constexpr float kDesignAspect = 0.5625f;
constexpr float kPixelsPerUnit = 60.0f;
constexpr float kStageHeight = 1440.0f;
constexpr float kTopMarginOthers = -72.0f;
constexpr float kTopMarginNotched = -198.72f;
}  // namespace

void GamePlayCameraSettingsController::Awake() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (w <= 0 || h <= 0 || w / h >= kDesignAspect) {
        engine::Destroy(this);
        return;
    }
    if (!_camera) {
        engine::Debug::LogError("GamePlayCameraSettingsController on '" + name() +
                                "' has no _camera to fit to the narrow screen");
        return;
    }
    SetCameraSize(w, h);
    SetCameraOffset(w, h);
}

void GamePlayCameraSettingsController::SetCameraSize(float width, float height) {
    // Equals 9 h / w; kept in this order so the sizes match the layouts exactly.
    _camera->SetOrthographicSize(kDesignWidth / ((kDesignHeight / height) * width) * kDesignSize);
}

void GamePlayCameraSettingsController::SetCameraOffset(float width, float height) {
    const std::string model = engine::PlayerPrefs::GetString(PrefsKeys::DeviceModelType, "");
    float margin = 0;
    if (model == "Others")
        margin = kTopMarginOthers;
    else if (model == "iPhoneXLike")
        margin = kTopMarginNotched;
    else
        return;  // no device check yet: the camera keeps its place
    const float y =
        ((height * (kDesignWidth / width) - kStageHeight) * 0.5f + margin) / -kPixelsPerUnit;
    _camera->transform().SetPosition({0, y, -10});
}

void GamePlayCameraSettingsController::Reflect(
    engine::TypeBuilder<GamePlayCameraSettingsController>& t) {
    t.Field("_camera", &GamePlayCameraSettingsController::_camera);
}

ENGINE_REGISTER_COMPONENT(GamePlayCameraSettingsController);

}  // namespace Quillon::Dunmere
