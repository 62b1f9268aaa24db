// Turns its object about local z by the curve times _rotateAngle degrees, from its angle at Start.
#pragma once

#include "engine/data/Reflect.h"
#include "game/stage/CurveMotion.h"

namespace Quillon::Dunmere::Gameplay {

class SimpleRotate : public CurveMotion {
public:
    static void Reflect(engine::TypeBuilder<SimpleRotate>& t);

protected:
    const engine::AnimationCurve& Curve() const override { return _rotateCurve; }
    float EffectTime() const override { return _effectTime; }
    bool Loop() const override { return _loop; }
    void CaptureStart() override;
    void Apply(float curveValue) override;

private:
    engine::AnimationCurve _rotateCurve;
    float _rotateAngle = 1.0f;
    float _effectTime = 0.0f;  // seconds; 0 or less runs for ever
    bool _loop = false;
    float _startValue = 0;
};

}  // namespace Quillon::Dunmere::Gameplay
