// Fades the charge sound out, in unscaled time, once the current player is no
// longer charging, and then removes the spent sound.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace engine {
class AudioSource;
}

namespace Quillon::Dunmere {

class PlayerInfoManager;

class AudioChargeSFX : public engine::Component {
public:
    // The player that made the sound; read only when the scene has no level controller.
    void SetOwner(PlayerInfoManager* owner) { _owner = owner; }

    void EnableAudioSource();

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<AudioChargeSFX>& t);

private:
    bool PlayerIsCharging() const;

    engine::Ref<engine::AudioSource> _audio;
    float _fadeTime = 0.25f;
    float _delay = 0.05f;
    engine::Ref<PlayerInfoManager> _owner;
};

}  // namespace Quillon::Dunmere
