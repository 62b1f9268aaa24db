// Slides a stage object along its own y axis; the curve gives the speed in
// units per second per unit of rate.
#pragma once

#include "game/stage/SimpleMotion.h"

namespace Quillon::Dunmere::Gameplay {

class SimpleMoveY : public SimpleMotion {
public:
    static void Reflect(engine::TypeBuilder<SimpleMoveY>& t);

protected:
    void Tick(float dt) override { Movement(dt); }

private:
    void Movement(float dt);

    engine::AnimationCurve _speedCurve;
    float _rateOfSpeed = 1;
};

}  // namespace Quillon::Dunmere::Gameplay
