// Curve-driven motion shared by the four simple motion components: a timer
// advanced each physics tick, and removal of the component after its lifetime.
#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/data/Reflect.h"

namespace engine {
class Rigidbody2D;
}

namespace Quillon::Dunmere {

class SimpleMotion : public engine::Component {
public:
    void Start() override;
    void FixedUpdate() override;

    float CurveTimer() const { return _curveTimer; }

protected:
    // The kinematic or dynamic body on `c`'s object, which motion must go
    // through; null when there is none and the transform is moved directly.
    static engine::Rigidbody2D* MovingBody(const engine::Component& c);

    // One physics tick of motion at the current timer; `dt` is the fixed step.
    virtual void Tick(float dt) = 0;

    float _curveTimer = 0;
    float _effectTime = 0;
};

}  // namespace Quillon::Dunmere
