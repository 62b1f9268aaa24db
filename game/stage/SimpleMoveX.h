// Slides a stage object along its own x axis (see SimpleMove).
#pragma once

#include "game/stage/SimpleMove.h"

namespace Quillon::Dunmere::Gameplay {

class SimpleMoveX : public SimpleMove {
public:
    SimpleMoveX() : SimpleMove({1, 0}) {}
    static void Reflect(engine::TypeBuilder<SimpleMoveX>& t) { ReflectMove(t); }
};

}  // namespace Quillon::Dunmere::Gameplay
