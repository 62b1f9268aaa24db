/*
 * Creates the charge sound at the player's current position and tells its fading component which
 * player made it, so one call to EmitChargeSFX does the whole job.
 */
#include "game/player/PlayerSoundEffectManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/player/AudioChargeSFX.h"
#include "game/player/PlayerInfoManager.h"

namespace Quillon::Dunmere {

void PlayerSoundEffectManager::EmitChargeSFX() {
    const engine::Template* original = _chargeSFX.Get();
    // With no template set, charging is simply silent and nothing is logged.
    if (!original) return;
    // The result is tested before use, so a null one only skips the owner step.
    engine::GameObject* sound = engine::Instantiate(*original, transform().position(), {0, 0, 0});
    // The sound follows the player that made it when no level controller names one.
    if (auto* fade = sound ? sound->GetComponentInChildren<AudioChargeSFX>(true) : nullptr)
        fade->SetOwner(GetComponentInParent<PlayerInfoManager>());
}

void PlayerSoundEffectManager::Reflect(engine::TypeBuilder<PlayerSoundEffectManager>& t) {
    t.Field("_chargeSFX", &PlayerSoundEffectManager::_chargeSFX);
}

ENGINE_REGISTER_COMPONENT(PlayerSoundEffectManager);

}  // namespace Quillon::Dunmere
