// The scene's background music: fades its audio source in and out toward
// the manager's music volume in unscaled time, so fades go on while the
// game clock is stopped.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class AudioBackgroundMusic : public engine::Component {
public:
    enum class BGMState { Standard = 0, FadeIn = 1, FadeOut = 2 };

    // A fade time below 0.01 s (0, negative) is taken as 0.01 s; a new fade replaces a running one.
    void FadeIn(float fadeTime);
    void FadeOut(float fadeTime);
    BGMState State() const { return _state; }
    // Fade the scene's music through its AudioManager; a scene without either is
    // reported in the name of `from`.
    static void FadeInSceneMusic(const engine::Component& from, float fadeTime);
    static void FadeOutSceneMusic(const engine::Component& from, float fadeTime);
    float FadeTime() const { return _fadeTime; }

    void Update() override;

    static void Reflect(engine::TypeBuilder<AudioBackgroundMusic>& t);

private:
    static AudioBackgroundMusic* SceneMusic(const engine::Component& from, const char* toDo);
    void BeginFade(BGMState state, float fadeTime);

    BGMState _state = BGMState::Standard;
    engine::Ref<engine::AudioSource> _audio;
    float _fadeTime = 0.0f;
    bool _reportedMissing = false;
};

}  // namespace Quillon::Dunmere
