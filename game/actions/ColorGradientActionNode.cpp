#include "game/actions/ColorGradientActionNode.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Quillon::Dunmere {

void ColorGradientActionNode::PlayAction() {
    if (!ReadColor(_originalColor))
        engine::Debug::LogError(Describe(*this, "has no target to recolour"));
    // A replay looks like the first play, not like the end of the last one.
    _timer = 0;
    // Completion comes from this call, not from the timer, so the image blend,
    // whose timer runs on unscaled time, still ends in game time.
    Invoke("WaitTime", _time);
}

void ColorGradientActionNode::Update() {
    if (_actionState != ActionState::Playing) return;
    // The colour uses the timer from before this frame's step: the first tick shows the curve at 0.
    float weight = _curve.Evaluate(_timer);
    WriteColor(engine::Color::Lerp(_originalColor, _nextColor, weight));
    _timer = engine::Mathf::Clamp(_timer + FrameStep(), 0.0f, std::max(_time, 0.0f));
}

void ColorGradientActionNode::WaitTime() {
    EndAction();
}

void ColorGradientActionNode::Reflect(engine::TypeBuilder<ColorGradientActionNode>& t) {
    t.Base<ActionNode>();
    t.Field("_nextColor", &ColorGradientActionNode::_nextColor);
    t.Field("_originalColor", &ColorGradientActionNode::_originalColor);
    t.Field("_curve", &ColorGradientActionNode::_curve);
    t.Field("_time", &ColorGradientActionNode::_time);
    t.Operation("WaitTime", &ColorGradientActionNode::WaitTime);
}

ENGINE_REGISTER_NAMED(ColorGradientActionNode, "ColorGradientActionNode", Component);

}  // namespace Quillon::Dunmere
