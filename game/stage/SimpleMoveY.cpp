#include "game/stage/SimpleMoveY.h"

#include "engine/core/Transform.h"

namespace Quillon::Dunmere::Gameplay {

void SimpleMoveY::Movement(float dt) {
    engine::Transform& t = transform();
    engine::Vector2 step =
        t.TransformDirection({0, 1}) * (_speedCurve.Evaluate(_curveTimer) * _rateOfSpeed * dt);
    engine::Vector3 p = t.position();
    t.SetPosition({p.x + step.x, p.y + step.y, p.z});
}

void SimpleMoveY::Reflect(engine::TypeBuilder<SimpleMoveY>& t) {
    t.Field("_speedCurve", &SimpleMoveY::_speedCurve);
    t.Field("_curveTimer", &SimpleMoveY::_curveTimer);
    t.Field("_rateOfSpeed", &SimpleMoveY::_rateOfSpeed);
    t.Field("_effectTime", &SimpleMoveY::_effectTime);
}

ENGINE_REGISTER_COMPONENT(SimpleMoveY);

}  // namespace Quillon::Dunmere::Gameplay
