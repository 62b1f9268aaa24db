// What the four colour blends share: from the target's colour at play towards
// _nextColor, weighted by a curve over elapsed seconds, completing after _time
// seconds of scaled time. Each variant names its target and its clock.
#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "game/actions/ActionNode.h"

namespace Quillon::Dunmere {

class ColorGradientActionNode : public ActionNode {
public:
    void Update() override;

    static void Reflect(engine::TypeBuilder<ColorGradientActionNode>& t);

protected:
    void PlayAction() override;

    // The target's colour, or false when there is no target to recolour.
    virtual bool ReadColor(engine::Color& out) const = 0;
    // Does nothing once the target is gone.
    virtual void WriteColor(const engine::Color& color) = 0;
    // How far the blend's timer moves this frame: scaled or unscaled frame time.
    virtual float FrameStep() const = 0;

private:
    void WaitTime();

    engine::Color _nextColor = engine::Color::white();
    engine::Color _originalColor = engine::Color::white();
    engine::AnimationCurve _curve;
    float _time = 0;
    float _timer = 0;
};

}  // namespace Quillon::Dunmere
