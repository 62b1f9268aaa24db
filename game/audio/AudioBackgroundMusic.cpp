/*
 * Fades the background music between silence and the manager's music volume. A fade request only
 * records a direction and a duration; Update then moves the source's volume a step each frame and
 * returns the state to Standard at the end. The static helpers reach the same fades through the
 * AudioManager, for components that hold no reference to the music.
 */
#include "game/audio/AudioBackgroundMusic.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"

namespace Quillon::Dunmere {

namespace {
// Keeps the division by _fadeTime in Update away from zero: FadeIn(0) becomes a 0.01 second fade,
// done in one frame at 60 frames per second.
constexpr float kMinimumFadeTime = 0.01f;
}

void AudioBackgroundMusic::FadeIn(float fadeTime) {
    BeginFade(BGMState::FadeIn, fadeTime);
}

void AudioBackgroundMusic::FadeOut(float fadeTime) {
    BeginFade(BGMState::FadeOut, fadeTime);
}

// Logs the calling component's type and name on failure, so callers need only test for null.
AudioBackgroundMusic* AudioBackgroundMusic::SceneMusic(const engine::Component& from,
                                                       const char* toDo) {
    AudioManager* audio = AudioManager::Instance();
    AudioBackgroundMusic* music = audio ? audio->BGM() : nullptr;
    if (!music)
        engine::Debug::LogError(
            engine::Format("{} on '{}': no AudioManager with background music to fade {}",
                           from.TypeName(), from.name(), toDo));
    return music;
}

void AudioBackgroundMusic::FadeInSceneMusic(const engine::Component& from, float fadeTime) {
    if (AudioBackgroundMusic* music = SceneMusic(from, "in")) music->FadeIn(fadeTime);
}

void AudioBackgroundMusic::FadeOutSceneMusic(const engine::Component& from, float fadeTime) {
    if (AudioBackgroundMusic* music = SceneMusic(from, "out")) music->FadeOut(fadeTime);
}

// Leaves the current volume alone, so a fade requested during another one carries on from the
// level reached.
void AudioBackgroundMusic::BeginFade(BGMState state, float fadeTime) {
    if (!_audio) {
        engine::Debug::LogError("AudioBackgroundMusic on '" + name() +
                                "' has no audio source to fade");
        return;
    }
    if (!_audio->enabled()) _audio->SetEnabled(true);
    _fadeTime = std::max(fadeTime, kMinimumFadeTime);
    _state = state;
    _reportedMissing = false;
}

void AudioBackgroundMusic::Update() {
    if (_state == BGMState::Standard) return;
    AudioManager* manager = AudioManager::Instance();
    if (!_audio || !manager) {
        // Nothing to fade toward: say so once and leave the music as it is.
        if (!_reportedMissing)
            engine::Debug::LogError(
                "AudioBackgroundMusic on '" + name() + "' cannot fade: " +
                (_audio ? "there is no AudioManager" : "its audio source is gone"));
        // The state is kept, so the fade resumes if the missing part turns up.
        _reportedMissing = true;
        return;
    }
    const float m = manager->MusicVolume();
    // With m 0.8, a 2 second fade and a 0.1 second frame, the step is 0.04. The rate covers the
    // full range in _fadeTime, so starting halfway takes half as long. Unscaled time keeps it
    // moving while the game clock is stopped.
    const float step = m / _fadeTime * engine::Time::unscaledDeltaTime();
    float volume = _audio->volume();
    if (_state == BGMState::FadeIn) {
        volume = std::clamp(volume + step, 0.0f, m);
        // Relative to m, so a music volume of 0 finishes at once instead of fading forever.
        if (volume >= 0.99f * m) {
            volume = m;
            _state = BGMState::Standard;
        }
    } else {
        volume = std::clamp(volume - step, 0.0f, m);
        // This cutoff is absolute: a music volume of 0.05 or less goes silent on the first tick.
        if (volume <= 0.05f) {
            volume = 0.0f;
            _state = BGMState::Standard;
        }
    }
    _audio->SetVolume(volume);
}

void AudioBackgroundMusic::Reflect(engine::TypeBuilder<AudioBackgroundMusic>& t) {
    t.Field("_state", &AudioBackgroundMusic::_state);
    t.Field("_audio", &AudioBackgroundMusic::_audio);
    t.Field("_fadeTime", &AudioBackgroundMusic::_fadeTime);
    t.Operation("FadeIn", &AudioBackgroundMusic::FadeIn);
    t.Operation("FadeOut", &AudioBackgroundMusic::FadeOut);
}

ENGINE_REGISTER_ENUM(AudioBackgroundMusic::BGMState,
                     {{"Standard", 0}, {"FadeIn", 1}, {"FadeOut", 2}});
ENGINE_REGISTER_COMPONENT(AudioBackgroundMusic);

}  // namespace Quillon::Dunmere
