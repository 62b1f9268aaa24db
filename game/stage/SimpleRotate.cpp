#include "game/stage/SimpleRotate.h"

#include "engine/core/Transform.h"

namespace Quillon::Dunmere::Gameplay {

void SimpleRotate::CaptureStart() {
    _startValue = transform().localEulerAngles().z;
}

void SimpleRotate::Apply(float curveValue) {
    SetLocalAngle(_startValue + curveValue * _rotateAngle);
}

void SimpleRotate::Reflect(engine::TypeBuilder<SimpleRotate>& t) {
    t.Field("_rotateCurve", &SimpleRotate::_rotateCurve);
    t.Field("_rotateAngle", &SimpleRotate::_rotateAngle);
    t.Field("_effectTime", &SimpleRotate::_effectTime);
    t.Field("_loop", &SimpleRotate::_loop);
}

ENGINE_REGISTER_COMPONENT(SimpleRotate);

}  // namespace Quillon::Dunmere::Gameplay
