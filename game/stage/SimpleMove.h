// Slides a stage object along one of its own axes; the curve gives the speed
// in units per second per unit of rate. SimpleMoveX and SimpleMoveY pick the axis.
#pragma once

#include "game/stage/SimpleMotion.h"

namespace Quillon::Dunmere {

class SimpleMove : public SimpleMotion {
public:
    template <class T>
    static void ReflectMove(engine::TypeBuilder<T>& t) {
        t.Field("_speedCurve", &SimpleMove::_speedCurve);
        t.Field("_curveTimer", &SimpleMove::_curveTimer);
        t.Field("_rateOfSpeed", &SimpleMove::_rateOfSpeed);
        t.Field("_effectTime", &SimpleMove::_effectTime);
    }

protected:
    explicit SimpleMove(engine::Vector2 localAxis) : _localAxis(localAxis) {}
    void Tick(float dt) override { Movement(dt); }

private:
    void Movement(float dt);

    engine::Vector2 _localAxis;
    engine::AnimationCurve _speedCurve;
    float _rateOfSpeed = 1;
};

}  // namespace Quillon::Dunmere
