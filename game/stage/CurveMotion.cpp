/*
 * Runs the clock behind the curve-driven movers and gives them pose setters that work with or
 * without a physics body. Each fixed step adds to the elapsed time, picks the sample time and
 * passes the curve value to the mover's Apply, which can write it through SetLocalAxis or
 * SetLocalAngle.
 */
#include "game/stage/CurveMotion.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace Quillon::Dunmere::Gameplay {

using engine::Rigidbody2D;
using engine::Vector2;

void CurveMotion::Start() {
    CaptureStart();
}

namespace {
// Summed float steps fall a hair short: fifteen steps of 0.02 s make 0.29999998.
constexpr float StepNoise = 1e-5f;
}  // namespace

void CurveMotion::FixedUpdate() {
    _elapsed += engine::Time::fixedDeltaTime();
    // With an effect time of 0.3 the tolerance ends the motion on the fifteenth 0.02 s step
    // instead of the sixteenth. An effect time of 0 or less never finishes.
    bool finished = EffectTime() > 0 && _elapsed + StepNoise >= EffectTime();
    // The last sample uses the exact effect time, unwrapped even for a looping mover.
    Apply(Curve().Evaluate(finished ? EffectTime() : SampleTime()));
    // Removes this component, not the object it moved.
    if (finished) engine::Destroy(this);
}

float CurveMotion::SampleTime() const {
    float length = Curve().Duration();
    if (!Loop() || length <= 0) return _elapsed;
    // A curve 2 s long is sampled at 1 s when 5 s have passed. The length check above keeps a zero
    // divisor, which would give NaN, away from here.
    return std::fmod(_elapsed, length);
}

Rigidbody2D* CurveMotion::MovingBody() const {
    Rigidbody2D* rb = GetComponent<Rigidbody2D>();
    if (!rb || !rb->isActiveAndEnabled() || rb->bodyType() == Rigidbody2D::BodyType::Static)
        return nullptr;
    return rb;
}

void CurveMotion::SetLocalAxis(int axis, float value) {
    engine::Transform& t = transform();
    Rigidbody2D* rb = MovingBody();
    if (!rb) {
        engine::Vector3 p = t.localPosition();
        (axis == 0 ? p.x : p.y) = value;
        t.SetLocalPosition(p);
        return;
    }
    // Start from where the body is already heading, so an X and a Y mover combine.
    engine::Transform* parent = t.parent();
    Vector2 next = rb->nextPosition();
    Vector2 local = parent ? parent->InverseTransformPoint(next) : next;
    (axis == 0 ? local.x : local.y) = value;
    rb->MovePosition(parent ? parent->TransformPoint(local) : local);
}

void CurveMotion::SetLocalAngle(float degrees) {
    engine::Transform& t = transform();
    Rigidbody2D* rb = MovingBody();
    if (!rb) {
        engine::Vector3 e = t.localEulerAngles();
        t.SetLocalEulerAngles({e.x, e.y, degrees});
        return;
    }
    float parentAngle = t.parent() ? t.parent()->eulerAngles().z : 0.0f;
    // The body takes a world angle, so the parent's is added: 30 on the parent and 45 local give
    // 75.
    rb->MoveRotation(parentAngle + degrees);
}

}  // namespace Quillon::Dunmere::Gameplay
