/*
 * Copies one of the manager's two volumes to an audio source in Start. The manager loads those
 * volumes in its Awake, so it must have been created before this runs.
 */
#include "game/audio/AudioVolumeController.h"

#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"

namespace Quillon::Dunmere {

void AudioVolumeController::Start() {
    AudioManager* manager = AudioManager::Instance();
    // If both are missing, the message names only the manager.
    if (!manager || !_audioSource) {
        engine::Debug::LogError("AudioVolumeController on '" + name() + "': " +
                                (manager ? "no audio source is set" : "there is no AudioManager"));
        return;
    }
    if (_audioType == AudioType::Music)
        _audioSource->SetVolume(manager->MusicVolume());
    else if (_audioType == AudioType::Sound)
        _audioSource->SetVolume(manager->SoundVolume());
}

void AudioVolumeController::Reflect(engine::TypeBuilder<AudioVolumeController>& t) {
    t.Field("_audioType", &AudioVolumeController::_audioType);
    // The data name has no leading underscore, unlike the member.
    t.Field("audioSource", &AudioVolumeController::_audioSource);
}

ENGINE_REGISTER_ENUM(AudioType, {{"Music", 0}, {"Sound", 1}});
ENGINE_REGISTER_COMPONENT(AudioVolumeController);

}  // namespace Quillon::Dunmere
