// Applies the manager's music or sound volume to one audio source, once, on
// first activation; later volume changes do not reach that source.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "game/audio/AudioType.h"

namespace Quillon::Dunmere {

class AudioVolumeController : public engine::Component {
public:
    // What scene data sets, for sources made in code.
    void Configure(AudioType type, engine::AudioSource* source) {
        _audioType = type;
        _audioSource = source;
    }

    void Start() override;

    static void Reflect(engine::TypeBuilder<AudioVolumeController>& t);

private:
    AudioType _audioType = AudioType::Music;
    engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace Quillon::Dunmere
