/*
 * Simulates playback with a countdown for each voice: Play stores the clip's length, Advance
 * subtracts the time passed, and a one-shot voice is gone once nothing is left.
 */
#include <map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

// Keeps what would be playing, and for how long, without a sound device.
class SilentBackend : public AudioBackend {
public:
    int Play(const AudioClip& clip, float volume, bool loop) override {
        // Incremented first, so handles begin at 1 and 0 keeps its meaning of no voice.
        int id = ++_next;
        _voices[id] = {clip.length(), volume, loop};
        return id;
    }
    void SetVolume(int voice, float volume) override {
        if (auto it = _voices.find(voice); it != _voices.end()) it->second.volume = volume;
    }
    void Stop(int voice) override { _voices.erase(voice); }
    bool IsPlaying(int voice) const override { return _voices.count(voice) > 0; }
    void Advance(float seconds) override {
        for (auto it = _voices.begin(); it != _voices.end();) {
            // A 0.5 second clip advanced by 0.2 has 0.3, 0.1, then -0.1 left and ends on the third
            // call. A clip of length 0 ends on the first. Looping voices count down too but stay
            // until stopped.
            it->second.left -= seconds;
            if (!it->second.loop && it->second.left <= 0)
                it = _voices.erase(it);
            else
                ++it;
        }
    }
    bool HasDevice() const override { return false; }

private:
    struct Voice {
        float left = 0;
        float volume = 1;
        bool loop = false;
    };
    std::map<int, Voice> _voices;
    int _next = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> AudioBackend::CreateSilent() {
    return std::make_unique<SilentBackend>();
}

}  // namespace engine
