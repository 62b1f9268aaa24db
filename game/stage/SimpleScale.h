// Sets a stage object's local scale from three curves: the curves give the
// scale itself (times the rate), not a change of it.
#pragma once

#include "game/stage/SimpleMotion.h"

namespace Quillon::Dunmere::Gameplay {

class SimpleScale : public SimpleMotion {
public:
    static void Reflect(engine::TypeBuilder<SimpleScale>& t);

protected:
    void Tick(float) override { Scale(); }

private:
    void Scale();

    engine::AnimationCurve _scaleCurveX;
    engine::AnimationCurve _scaleCurveY;
    engine::AnimationCurve _scaleCurveZ;
    float _rateOfScale = 1;
};

}  // namespace Quillon::Dunmere::Gameplay
