// Spins a stage object about its own z axis; the curve gives the angular
// speed in degrees per second per unit of rate.
#pragma once

#include "game/stage/SimpleMotion.h"

namespace Quillon::Dunmere::Gameplay {

class SimpleRotate : public SimpleMotion {
public:
    static void Reflect(engine::TypeBuilder<SimpleRotate>& t);

protected:
    void Tick(float dt) override { SetRotate(dt); }

private:
    void SetRotate(float dt);

    engine::AnimationCurve _rotateCurve;
    float _rateOfRotate = 1;
};

}  // namespace Quillon::Dunmere::Gameplay
