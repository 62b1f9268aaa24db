// Scales its object uniformly by a curve, from its scale at Start.
#pragma once

#include "engine/data/Reflect.h"
#include "game/stage/CurveMotion.h"

namespace Quillon::Dunmere::Gameplay {

// scale = start scale x (1 + curve x _scaleMultiplier): a curve at 0 leaves the
// start scale, 1 with a multiplier of 1 doubles it. A body's colliders follow
// the new scale before the next step.
class SimpleScale : public CurveMotion {
public:
    static void Reflect(engine::TypeBuilder<SimpleScale>& t);

protected:
    const engine::AnimationCurve& Curve() const override { return _scaleCurve; }
    float EffectTime() const override { return _effectTime; }
    bool Loop() const override { return _loop; }
    void CaptureStart() override;
    void Apply(float curveValue) override;

private:
    engine::AnimationCurve _scaleCurve;
    float _scaleMultiplier = 1.0f;
    float _effectTime = 0.0f;  // seconds; 0 or less runs for ever
    bool _loop = false;
    engine::Vector3 _startScale = engine::Vector3::one();
};

}  // namespace Quillon::Dunmere::Gameplay
