/*
 * Writes the local scale afresh on each physics tick from three curves read at the same timer, so
 * the object's earlier scale is replaced, not multiplied.
 */
#include "game/stage/SimpleScale.h"

#include "engine/core/Transform.h"

namespace Quillon::Dunmere::Gameplay {

// A curve value of 1.5 at rate 2 gives a scale of 3; a value of 0 flattens that axis.
void SimpleScale::Scale() {
    transform().SetLocalScale({_scaleCurveX.Evaluate(_curveTimer) * _rateOfScale,
                               _scaleCurveY.Evaluate(_curveTimer) * _rateOfScale,
                               _scaleCurveZ.Evaluate(_curveTimer) * _rateOfScale});
}

void SimpleScale::Reflect(engine::TypeBuilder<SimpleScale>& t) {
    t.Field("_scaleCurveX", &SimpleScale::_scaleCurveX);
    t.Field("_scaleCurveY", &SimpleScale::_scaleCurveY);
    t.Field("_scaleCurveZ", &SimpleScale::_scaleCurveZ);
    t.Field("_curveTimer", &SimpleScale::_curveTimer);
    t.Field("_rateOfScale", &SimpleScale::_rateOfScale);
    t.Field("_effectTime", &SimpleScale::_effectTime);
}

ENGINE_REGISTER_COMPONENT(SimpleScale);

}  // namespace Quillon::Dunmere::Gameplay
