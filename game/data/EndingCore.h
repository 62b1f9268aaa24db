// Placed in the scene that ends the game; its scene data marks the game as
// completed through SetGameEnded.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class EndingCore : public engine::Component {
public:
    void SetGameEnded();
    static void Reflect(engine::TypeBuilder<EndingCore>& t);
};

}  // namespace Quillon::Dunmere
