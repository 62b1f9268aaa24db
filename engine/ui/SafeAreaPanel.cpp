/*
 * Shifts a rectangle's offsets inward by the device's insets. Awake records the offsets as they
 * stand and applies the insets once; LateUpdate runs the same Apply again, which does work only
 * when the insets or the canvas scale have changed. Without a RectTransform, Awake logs an error
 * and Apply does nothing.
 */
#include "engine/ui/SafeAreaPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeAreaPanel::Awake() {
    _rect = GetComponent<RectTransform>();
    if (!_rect) {
        Debug::LogError("SafeAreaPanel on '" + name() + "' has no RectTransform to keep clear");
        return;
    }
    _offsetMin = _rect->offsetMin();
    _offsetMax = _rect->offsetMax();
    Apply();
}

void SafeAreaPanel::LateUpdate() {
    Apply();
}

void SafeAreaPanel::Apply() {
    if (!_rect) return;
    const Canvas* canvas = _rect->RootCanvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const SafeAreaInsets insets = Screen::safeArea();
    if (insets == _applied && scale == _appliedScale) return;
    _applied = insets;
    _appliedScale = scale;
    // Insets are in pixels and offsets in canvas units: 90 pixels at scale 3 are 30 units.
    const float k = scale > 0 ? 1.0f / scale : 1.0f;
    const Vector2 a = _rect->anchorMin(), b = _rect->anchorMax();
    // Starts from the recorded offsets, not the current ones, so repeated changes don't add up.
    Vector2 low = _offsetMin, high = _offsetMax;
    // A side rests on a screen edge when its anchor is there. Anchored at one edge
    // alone, the rectangle moves and keeps its size; stretched, its sides move in.
    auto inset = [](float& lowSide, float& highSide, float anchorLow, float anchorHigh, float inLow,
                    float inHigh) {
        const bool lowOnEdge = anchorLow == 0, highOnEdge = anchorHigh == 1;
        if (lowOnEdge && anchorHigh == 0) {
            lowSide += inLow;
            highSide += inLow;
            return;
        }
        if (highOnEdge && anchorLow == 1) {
            lowSide -= inHigh;
            highSide -= inHigh;
            return;
        }
        // Stretched from 0 to 1 with both offsets 0, insets of 30 and 20 give 30 and -20.
        if (lowOnEdge) lowSide += inLow;
        if (highOnEdge) highSide -= inHigh;
    };
    inset(low.x, high.x, a.x, b.x, insets.left * k, insets.right * k);
    inset(low.y, high.y, a.y, b.y, insets.bottom * k, insets.top * k);
    _rect->SetOffsetMin(low);
    _rect->SetOffsetMax(high);
}

void SafeAreaPanel::Reflect(TypeBuilder<SafeAreaPanel>&) {}

ENGINE_REGISTER_COMPONENT(SafeAreaPanel);

}  // namespace engine
