/*
 * Polls the player's state every frame and ends the sound's own game object once the charge is
 * over. Start schedules the switching on of the audio source after _delay, while Update begins its
 * checks without waiting for that, so a very short charge can begin fading before the source is
 * enabled. The volume of the source is itself the record of how far the fade has come.
 */
#include "game/player/AudioChargeSFX.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/contracts/IGameCore.h"
#include "game/player/PlayerInfoManager.h"

namespace Quillon::Dunmere {

using States = PlayerMoveController::States;

void AudioChargeSFX::Start() {
    if (!_audio)
        engine::Debug::LogError(engine::Format("AudioChargeSFX on '{}' has no _audio", name()));
    // Scheduled by the same string that Reflect registers as an operation, so a rename has to
    // change both.
    Invoke("EnableAudioSource", _delay);
}

void AudioChargeSFX::EnableAudioSource() {
    if (engine::AudioSource* audio = _audio.Get()) audio->SetEnabled(true);
}

bool AudioChargeSFX::PlayerIsCharging() const {
    // With a level controller present its answer is final: if it has no current player, _owner is
    // not tried.
    const IGameCore* core = IGameCore::Current();
    // A player that is gone is not charging: the sound fades.
    const PlayerInfoManager* player = core ? core->CurrentPlayerInfo() : _owner.Get();
    if (!player) return false;
    States state = player->CurrentState();
    return state == States::Charge || state == States::FloatingCharge;
}

void AudioChargeSFX::Update() {
    engine::AudioSource* audio = _audio.Get();
    if (!audio) {
        engine::Destroy(&gameObject());
        return;
    }
    if (PlayerIsCharging()) return;
    // A step of 0.05 s with a _fadeTime of 0.25 takes 0.2 off, so a volume of 1 is spent after
    // five such frames. A _fadeTime of zero or less takes off 1, which avoids the division and
    // ends a sound of normal volume in one frame.
    float fade = _fadeTime > 0 ? engine::Time::unscaledDeltaTime() / _fadeTime : 1.0f;
    audio->SetVolume(audio->volume() - fade);
    if (audio->volume() > 0.01f) return;
    audio->SetVolume(0);
    // Nothing is left to hear, so the spent sound goes with its fade.
    engine::Destroy(&gameObject());
}

void AudioChargeSFX::Reflect(engine::TypeBuilder<AudioChargeSFX>& t) {
    t.Field("_audio", &AudioChargeSFX::_audio);
    t.Field("_fadeTime", &AudioChargeSFX::_fadeTime);
    t.Field("_delay", &AudioChargeSFX::_delay);
    t.Operation("EnableAudioSource", &AudioChargeSFX::EnableAudioSource);
}

ENGINE_REGISTER_COMPONENT(AudioChargeSFX);

}  // namespace Quillon::Dunmere
