/*
 * Adds a small turn on each physics tick to the angle the object already has, so turns made by
 * other code are kept.
 */
#include "game/stage/SimpleRotate.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace Quillon::Dunmere::Gameplay {

void SimpleRotate::SetRotate(float dt) {
    // A curve value of 90 at rate 2 over a 0.02 second step turns 3.6 degrees.
    float turn = _rotateCurve.Evaluate(_curveTimer) * _rateOfRotate * dt;
    // A static or disabled body counts as none, and the transform is turned directly.
    if (engine::Rigidbody2D* rb = MovingBody(*this)) {
        rb->MoveRotation(rb->nextRotation() + turn);
        return;
    }
    engine::Transform& t = transform();
    engine::Vector3 e = t.localEulerAngles();
    e.z += turn;
    t.SetLocalEulerAngles(e);
}

void SimpleRotate::Reflect(engine::TypeBuilder<SimpleRotate>& t) {
    t.Field("_rotateCurve", &SimpleRotate::_rotateCurve);
    t.Field("_curveTimer", &SimpleRotate::_curveTimer);
    t.Field("_rateOfRotate", &SimpleRotate::_rateOfRotate);
    t.Field("_effectTime", &SimpleRotate::_effectTime);
}

ENGINE_REGISTER_COMPONENT(SimpleRotate);

}  // namespace Quillon::Dunmere::Gameplay
