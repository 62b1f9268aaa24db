// Plays one clip at a volume, once or looped. Switching the component on
// starts the clip when it plays on enable; switching it off stops it.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace engine {

class AudioSource final : public Component {
public:
    AudioClip* clip() const { return _clip.Get(); }
    void SetClip(AudioClip* clip) { _clip = clip; }
    float volume() const { return _volume; }
    void SetVolume(float v);
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool v) { _playOnAwake = v; }

    void Play();
    void Stop();
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<AudioSource>& t);

private:
    Ref<AudioClip> _clip;
    float _volume = 1.0f;
    bool _loop = false;
    bool _playOnAwake = true;
    int _voice = 0;  // the audio module's handle of the playing voice, 0 for none
};

}  // namespace engine
