#include "game/stage/SimpleMotion.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Quillon::Dunmere::Gameplay {

// The component goes after its lifetime; the object stays where the motion left it.
void SimpleMotion::Start() {
    engine::Destroy(this, _effectTime);
}

void SimpleMotion::FixedUpdate() {
    float dt = engine::Time::fixedDeltaTime();
    Tick(dt);
    _curveTimer += dt;
}

}  // namespace Quillon::Dunmere::Gameplay
