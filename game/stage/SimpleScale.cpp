#include "game/stage/SimpleScale.h"

#include "engine/core/Transform.h"

namespace Quillon::Dunmere::Gameplay {

void SimpleScale::CaptureStart() {
    _startScale = transform().localScale();
}

void SimpleScale::Apply(float curveValue) {
    transform().SetLocalScale(_startScale * (1.0f + curveValue * _scaleMultiplier));
}

void SimpleScale::Reflect(engine::TypeBuilder<SimpleScale>& t) {
    t.Field("_scaleCurve", &SimpleScale::_scaleCurve);
    t.Field("_scaleMultiplier", &SimpleScale::_scaleMultiplier);
    t.Field("_effectTime", &SimpleScale::_effectTime);
    t.Field("_loop", &SimpleScale::_loop);
}

ENGINE_REGISTER_COMPONENT(SimpleScale);

}  // namespace Quillon::Dunmere::Gameplay
