// Spawns the charge sound where the player is, left behind as the player moves on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"

namespace Quillon::Dunmere {

class PlayerInfoManager;

class PlayerSoundEffectManager : public engine::Component {
public:
    void EmitChargeSFX();

    static void Reflect(engine::TypeBuilder<PlayerSoundEffectManager>& t);

private:
    engine::Ref<engine::Template> _chargeSFX;
};

}  // namespace Quillon::Dunmere
