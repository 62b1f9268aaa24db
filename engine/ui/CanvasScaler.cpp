/*
 * Turns a screen size into pixels per canvas unit, by a fixed factor or by blending the ratios of
 * screen to reference width and height.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
    if (_uiScaleMode == ScaleMode::ConstantPixelSize)
        return _scaleFactor > 1e-4f ? _scaleFactor : 1e-4f;
    // A size of zero or less has no usable ratio or logarithm, so the scale falls back to 1.
    if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0 || screenWidth <= 0 ||
        screenHeight <= 0)
        return 1.0f;
    // Blending in log space keeps a half-way match fair to both axes: doubling
    // the width and halving the height cancel out.
    float logWidth = Mathf::Log2(screenWidth / _referenceResolution.x);
    float logHeight = Mathf::Log2(screenHeight / _referenceResolution.y);
    float match = Mathf::Clamp01(_matchWidthOrHeight);
    // With reference 1080 by 1920, a 2160 by 1920 screen has logs 1 and 0: match 0 gives 2, match
    // 1 gives 1, and 0.5 gives about 1.41.
    return Mathf::Pow(2.0f, logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::_uiScaleMode);
    t.Field("referenceResolution", &CanvasScaler::_referenceResolution);
    t.Field("matchWidthOrHeight", &CanvasScaler::_matchWidthOrHeight);
    t.Field("scaleFactor", &CanvasScaler::_scaleFactor);
}

ENGINE_REGISTER_ENUM(CanvasScaler::ScaleMode,
                     {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
ENGINE_REGISTER_COMPONENT(CanvasScaler);

}  // namespace engine
