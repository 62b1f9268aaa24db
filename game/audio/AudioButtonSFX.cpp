/*
 * Forwards a click request to the AudioManager, which holds the sound template. The manager is
 * looked up on each call; without one, an error naming this object is logged and nothing plays.
 */
#include "game/audio/AudioButtonSFX.h"

#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"

namespace Quillon::Dunmere {

void AudioButtonSFX::SpawnButtonSFX() {
    AudioManager* manager = AudioManager::Instance();
    if (!manager) {
        engine::Debug::LogError("AudioButtonSFX on '" + name() +
                                "': there is no AudioManager to play the click");
        return;
    }
    manager->SpawnButtonSFX();
}

void AudioButtonSFX::Reflect(engine::TypeBuilder<AudioButtonSFX>& t) {
    t.Operation("SpawnButtonSFX", &AudioButtonSFX::SpawnButtonSFX);
}

ENGINE_REGISTER_COMPONENT(AudioButtonSFX);

}  // namespace Quillon::Dunmere
