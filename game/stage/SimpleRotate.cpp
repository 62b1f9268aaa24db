#include "game/stage/SimpleRotate.h"

#include "engine/core/Transform.h"

namespace Quillon::Dunmere::Gameplay {

void SimpleRotate::SetRotate(float dt) {
    engine::Transform& t = transform();
    engine::Vector3 e = t.localEulerAngles();
    e.z += _rotateCurve.Evaluate(_curveTimer) * _rateOfRotate * dt;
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
