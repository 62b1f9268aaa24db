/*
 * Sets a local y position from a captured start and a curve value; CaptureStart has to run before
 * Apply.
 */
#include "game/stage/SimpleMoveY.h"

#include "engine/core/Transform.h"

namespace Quillon::Dunmere::Gameplay {

void SimpleMoveY::CaptureStart() {
    _startValue = transform().localPosition().y;
}

// Start 1, _moveDistance 4 and curve value -0.5 give -1; negative values go below the start.
void SimpleMoveY::Apply(float curveValue) {
    SetLocalAxis(1, _startValue + curveValue * _moveDistance);
}

void SimpleMoveY::Reflect(engine::TypeBuilder<SimpleMoveY>& t) {
    t.Field("_moveCurve", &SimpleMoveY::_moveCurve);
    t.Field("_moveDistance", &SimpleMoveY::_moveDistance);
    t.Field("_effectTime", &SimpleMoveY::_effectTime);
    t.Field("_loop", &SimpleMoveY::_loop);
}

ENGINE_REGISTER_COMPONENT(SimpleMoveY);

}  // namespace Quillon::Dunmere::Gameplay
