// Picks the scale of a canvas from the screen size: constant pixel size, or
// scale with the screen against a reference resolution, matching its width
// (0), its height (1) or a blend in between.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflect.h"

namespace engine {

class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode() const { return _uiScaleMode; }
    void SetUiScaleMode(ScaleMode m) { _uiScaleMode = m; }
    const Vector2& referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 r) { _referenceResolution = r; }
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) { _matchWidthOrHeight = m; }
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float s) { _scaleFactor = s; }

    // Screen pixels per canvas unit for a screen of this size.
    float ScaleFor(int screenWidth, int screenHeight) const;

    static void Reflect(TypeBuilder<CanvasScaler>& t);

private:
    ScaleMode _uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution{1080, 1920};
    float _matchWidthOrHeight = 0.0f;
    float _scaleFactor = 1.0f;
};

}  // namespace engine
