// Plays voices for the audio module: SDL_mixer channels on a sound device, or
// a silent stand-in that keeps the same state (what plays, for how long), so
// runs without a device behave the same.
#pragma once

#include <memory>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // A handle above 0, or 0 when nothing could play.
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Real seconds passed; the silent backend ends its voices by this clock.
    virtual void Advance(float /*seconds*/) {}
    virtual bool HasDevice() const = 0;

    static std::unique_ptr<AudioBackend> CreateSilent();
    // Opens the sound device; null (with an info line) when none opens.
    static std::unique_ptr<AudioBackend> CreateMixer();
};

}  // namespace engine
