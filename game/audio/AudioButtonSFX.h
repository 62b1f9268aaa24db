// Bound to UI button events in scene data: plays the button click through
// the scene's audio manager.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class AudioButtonSFX : public engine::Component {
public:
    void SpawnButtonSFX();

    static void Reflect(engine::TypeBuilder<AudioButtonSFX>& t);
};

}  // namespace Quillon::Dunmere
