/*
 * Loads two stored percents as volumes, publishes the manager for its scene and spawns the click
 * template. Awake fills the unique-instance slot and both volumes, Start reports a slot that
 * another manager has taken over, and OnDestroy gives the slot up. Between them, Instance() hands
 * out whichever manager woke last.
 */
#include "game/audio/AudioManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/audio/AudioBackgroundMusic.h"
#include "game/audio/VolumePercent.h"
#include "game/common/UniqueInstance.h"
#include "game/data/PrefsKeys.h"

namespace Quillon::Dunmere {

void AudioManager::Awake() {
    UniqueInstanceOf<AudioManager>() = this;
    _musicVolume = StoredVolume(PrefsKeys::MusicVolume);
    _soundVolume = StoredVolume(PrefsKeys::SoundVolume);
}

float AudioManager::StoredVolume(const char* key) const {
    // A key never stored reads as Max, so the volume starts out full. A stored 40 becomes 0.4,
    // while 150 is clamped to 100 and becomes 1.
    const int stored = engine::PlayerPrefs::GetInt(key, VolumePercent::Max);
    const std::string what = engine::Format("the stored \"{}\"", key);
    return VolumePercent::Clamp(stored, what, engine::Format("AudioManager on '{}'", name())) *
           0.01f;
}

void AudioManager::Start() {
    CheckUniqueInstance(UniqueInstanceOf<AudioManager>(), this);
}

void AudioManager::OnDestroy() {
    // Clears the slot only while it holds this manager, so a newer one stays reachable.
    ReleaseUniqueInstance(UniqueInstanceOf<AudioManager>(), this);
}

void AudioManager::SpawnButtonSFX() {
    if (!_buttonSFX) {
        engine::Debug::LogError("AudioManager on '" + name() +
                                "' has no button sound template to spawn");
        return;
    }
    engine::Instantiate(*_buttonSFX, transform().position(), engine::Vector3());
}

void AudioManager::Reflect(engine::TypeBuilder<AudioManager>& t) {
    t.Field("_bgm", &AudioManager::_bgm);
    t.Field("_buttonSFX", &AudioManager::_buttonSFX);
    t.Field("_musicVolume", &AudioManager::_musicVolume);
    t.Field("_soundVolume", &AudioManager::_soundVolume);
    t.Operation("SetMusicVolume", &AudioManager::SetMusicVolume);
    t.Operation("SetSoundVolume", &AudioManager::SetSoundVolume);
    t.Operation("SpawnButtonSFX", &AudioManager::SpawnButtonSFX);
}

ENGINE_REGISTER_COMPONENT(AudioManager);

}  // namespace Quillon::Dunmere
