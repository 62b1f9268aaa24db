#include "game/stage/SimpleMoveX.h"

#include "engine/core/Transform.h"

namespace Quillon::Dunmere::Gameplay {

void SimpleMoveX::Movement(float dt) {
    engine::Transform& t = transform();
    engine::Vector2 step =
        t.TransformDirection({1, 0}) * (_speedCurve.Evaluate(_curveTimer) * _rateOfSpeed * dt);
    engine::Vector3 p = t.position();
    t.SetPosition({p.x + step.x, p.y + step.y, p.z});
}

void SimpleMoveX::Reflect(engine::TypeBuilder<SimpleMoveX>& t) {
    t.Field("_speedCurve", &SimpleMoveX::_speedCurve);
    t.Field("_curveTimer", &SimpleMoveX::_curveTimer);
    t.Field("_rateOfSpeed", &SimpleMoveX::_rateOfSpeed);
    t.Field("_effectTime", &SimpleMoveX::_effectTime);
}

ENGINE_REGISTER_COMPONENT(SimpleMoveX);

}  // namespace Quillon::Dunmere::Gameplay
