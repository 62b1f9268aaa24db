/*
 * Sets a local x position from a captured start and a curve value; CaptureStart has to run before
 * Apply.
 */
#include "game/stage/SimpleMoveX.h"

#include "engine/core/Transform.h"

namespace Quillon::Dunmere::Gameplay {

void SimpleMoveX::CaptureStart() {
    _startValue = transform().localPosition().x;
}

// Start 2, _moveDistance 3 and curve value 0.5 give 3.5; curve value 0 gives the start.
void SimpleMoveX::Apply(float curveValue) {
    SetLocalAxis(0, _startValue + curveValue * _moveDistance);
}

void SimpleMoveX::Reflect(engine::TypeBuilder<SimpleMoveX>& t) {
    t.Field("_moveCurve", &SimpleMoveX::_moveCurve);
    t.Field("_moveDistance", &SimpleMoveX::_moveDistance);
    t.Field("_effectTime", &SimpleMoveX::_effectTime);
    t.Field("_loop", &SimpleMoveX::_loop);
}

ENGINE_REGISTER_COMPONENT(SimpleMoveX);

}  // namespace Quillon::Dunmere::Gameplay
