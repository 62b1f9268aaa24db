#include "game/stage/SimpleMotion.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

namespace Quillon::Dunmere {

// The component goes after its lifetime; the object stays where the motion left it.
void SimpleMotion::Start() {
    engine::Destroy(this, _effectTime);
}

engine::Rigidbody2D* SimpleMotion::MovingBody(const engine::Component& c) {
    auto* rb = c.GetComponent<engine::Rigidbody2D>();
    if (!rb || !rb->isActiveAndEnabled() || rb->bodyType() == engine::Rigidbody2D::BodyType::Static)
        return nullptr;
    return rb;
}

void SimpleMotion::FixedUpdate() {
    float dt = engine::Time::fixedDeltaTime();
    Tick(dt);
    _curveTimer += dt;
}

}  // namespace Quillon::Dunmere
