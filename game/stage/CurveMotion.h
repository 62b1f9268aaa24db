// Shared clock of the curve-driven stage movers (SimpleMoveX, SimpleMoveY,
// SimpleRotate, SimpleScale).
#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody2D;
}

namespace Quillon::Dunmere::Gameplay {

// Each physics tick it advances by the fixed step, samples the mover's curve
// and hands the value to the mover; so the motion pauses with the physics under
// time scale 0. With a positive effect time the mover lands on the curve's value
// at that time and then removes itself. A looping mover wraps its time at the
// curve's last key.
class CurveMotion : public engine::Component {
public:
    float elapsed() const { return _elapsed; }

    void Start() override;
    void FixedUpdate() override;

protected:
    virtual const engine::AnimationCurve& Curve() const = 0;
    virtual float EffectTime() const = 0;
    virtual bool Loop() const = 0;
    // Reads the pose the offsets are added to.
    virtual void CaptureStart() = 0;
    // Applies the sampled curve value.
    virtual void Apply(float curveValue) = 0;

    // A body that moves (kinematic or dynamic), which must be moved through
    // the physics so its contacts stay right; null otherwise.
    engine::Rigidbody2D* MovingBody() const;
    // Sets one local position axis (0 = x, 1 = y), through the body if any.
    void SetLocalAxis(int axis, float value);
    // Sets the local z angle, through the body if any.
    void SetLocalAngle(float degrees);

private:
    float SampleTime() const;

    float _elapsed = 0;
};

}  // namespace Quillon::Dunmere::Gameplay
