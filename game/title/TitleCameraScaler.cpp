/*
 * Enlarges the orthographic size of the title camera once, at Start, when the screen is narrower
 * than the design aspect; other screens keep the size the camera already has.
 */
#include "game/title/TitleCameraScaler.h"

#include "engine/core/Log.h"
#include "engine/services/Device.h"

namespace Quillon::Dunmere {

namespace {
constexpr float kDesignAspect = 0.5625f;
constexpr float kDesignSize = 16.0f;
// Camera size gained per unit of aspect below 9:16.
constexpr float kSizePerAspect = 20.0f;
}  // namespace

void TitleCameraScaler::Start() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float ratio = w / h;
    // Written as a negated comparison so that a NaN ratio, from a 0 by 0 screen, also leaves here.
    if (!(ratio < kDesignAspect)) return;
    if (!_cam) {
        engine::Debug::LogError("TitleCameraScaler on '" + name() +
                                "' has no _cam to fit to the tall screen");
        return;
    }
    // A 1080 by 2400 screen has ratio 0.45, which gives 16 + 20 * 0.1125 = 18.25.
    _cam->SetOrthographicSize(kDesignSize + kSizePerAspect * (kDesignAspect - ratio));
    engine::Debug::Log("TEST");
}

void TitleCameraScaler::Reflect(engine::TypeBuilder<TitleCameraScaler>& t) {
    t.Field("_cam", &TitleCameraScaler::_cam);
}

ENGINE_REGISTER_COMPONENT(TitleCameraScaler);

}  // namespace Quillon::Dunmere
