// Moves its object along local x by the curve times _moveDistance, from where it stood at Start.
#pragma once

#include "engine/data/Reflect.h"
#include "game/stage/CurveMotion.h"

namespace Quillon::Dunmere::Gameplay {

class SimpleMoveX : public CurveMotion {
public:
    static void Reflect(engine::TypeBuilder<SimpleMoveX>& t);

protected:
    const engine::AnimationCurve& Curve() const override { return _moveCurve; }
    float EffectTime() const override { return _effectTime; }
    bool Loop() const override { return _loop; }
    void CaptureStart() override;
    void Apply(float curveValue) override;

private:
    engine::AnimationCurve _moveCurve;
    float _moveDistance = 1.0f;
    float _effectTime = 0.0f;  // seconds; 0 or less runs for ever
    bool _loop = false;
    float _startValue = 0;
};

}  // namespace Quillon::Dunmere::Gameplay
