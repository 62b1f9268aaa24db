/*
 * Drives one backend voice for a component. Play asks for a voice and keeps its handle; Stop,
 * SetVolume and isPlaying work through that handle and leave the module alone while it is 0. A
 * sound that ends by itself leaves the handle set, so isPlaying has to ask the backend.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"

namespace engine {

void AudioSource::SetVolume(float v) {
    _volume = Mathf::Clamp01(v);
    if (_voice) AudioModule::Get().backend().SetVolume(_voice, _volume);
}

void AudioSource::Play() {
    // Without this the old handle would be overwritten, and a looping sound could no longer be
    // stopped from here.
    Stop();
    if (!_clip) {
        Debug::LogError("AudioSource on '" + name() + "' has no clip to play");
        return;
    }
    _voice = AudioModule::Get().backend().Play(*_clip, _volume, _loop);
}

void AudioSource::Stop() {
    if (_voice) AudioModule::Get().backend().Stop(_voice);
    _voice = 0;
}

bool AudioSource::isPlaying() const {
    return _voice && AudioModule::Get().backend().IsPlaying(_voice);
}

void AudioSource::OnEnable() {
    // Play logs an error when there is no clip, so a source enabled before it gets one is passed
    // over quietly.
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::_clip);
    t.Field("volume", &AudioSource::_volume);
    t.Field("loop", &AudioSource::_loop);
    t.Field("playOnAwake", &AudioSource::_playOnAwake);
    t.Operation("Play", &AudioSource::Play);
    t.Operation("Stop", &AudioSource::Stop);
    t.Operation("SetVolume", &AudioSource::SetVolume);
}

ENGINE_REGISTER_COMPONENT(AudioSource);

}  // namespace engine
