#include "game/stage/SimpleMove.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/stage/SimpleMoveX.h"
#include "game/stage/SimpleMoveY.h"

namespace Quillon::Dunmere {

void SimpleMove::Movement(float dt) {
    engine::Transform& t = transform();
    engine::Vector2 step =
        t.TransformDirection(_localAxis) * (_speedCurve.Evaluate(_curveTimer) * _rateOfSpeed * dt);
    // A moving body is moved through the physics, so what it carries or
    // pushes sees the motion as contact rather than a teleport.
    if (engine::Rigidbody2D* rb = MovingBody(*this)) {
        rb->MovePosition(rb->nextPosition() + step);
        return;
    }
    engine::Vector3 p = t.position();
    t.SetPosition({p.x + step.x, p.y + step.y, p.z});
}

namespace Gameplay {
ENGINE_REGISTER_COMPONENT(SimpleMoveX);
ENGINE_REGISTER_COMPONENT(SimpleMoveY);
}  // namespace Gameplay

}  // namespace Quillon::Dunmere
