// The scene's sound hub: reads the stored music and sound volumes once on
// creation, serves them to audio sources, owns the background music and
// spawns the button click.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"
#include "game/common/UniqueInstance.h"

namespace Quillon::Dunmere {

class AudioBackgroundMusic;

class AudioManager : public engine::Component {
public:
    static AudioManager* Instance() { return UniqueInstanceOf<AudioManager>(); }

    AudioBackgroundMusic* BGM() const { return _bgm.Get(); }
    float MusicVolume() const { return _musicVolume; }
    float SoundVolume() const { return _soundVolume; }
    // Only the held value changes; the settings menu stores it and sets the music source.
    void SetMusicVolume(float value) { _musicVolume = value; }
    void SetSoundVolume(float value) { _soundVolume = value; }
    void SpawnButtonSFX();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<AudioManager>& t);

private:
    // A stored percent as a volume of 0 to 1; a damaged store is clamped (one error line).
    float StoredVolume(const char* key) const;

    engine::Ref<AudioBackgroundMusic> _bgm;
    engine::Ref<engine::Template> _buttonSFX;
    float _musicVolume = 1.0f;
    float _soundVolume = 1.0f;
};

}  // namespace Quillon::Dunmere
