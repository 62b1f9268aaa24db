// Slides a stage object along its own y axis (see SimpleMove).
#pragma once

#include "game/stage/SimpleMove.h"

namespace Quillon::Dunmere::Gameplay {

class SimpleMoveY : public SimpleMove {
public:
    SimpleMoveY() : SimpleMove({0, 1}) {}
    static void Reflect(engine::TypeBuilder<SimpleMoveY>& t) { ReflectMove(t); }
};

}  // namespace Quillon::Dunmere::Gameplay
