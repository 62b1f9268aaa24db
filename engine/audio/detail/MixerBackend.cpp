/*
 * Plays clips on SDL_mixer channels, decoding each clip's bytes at its first play and keeping the
 * chunk for later ones. Callers hold voice handles, not channels; SetVolume, Stop and IsPlaying
 * all turn a handle into a channel through Channel, which refuses handles whose channel has since
 * been taken over.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kChannels = 32;

// SDL_mixer channels. A channel is reused once its sound ends, so each voice
// remembers the channel and the play it started there.
class MixerBackend : public AudioBackend {
public:
    ~MixerBackend() override {
        // Channels are halted before the chunks they play from are freed, and the device is closed
        // last.
        Mix_HaltChannel(-1);
        for (auto& [clip, chunk] : _chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }

    int Play(const AudioClip& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return 0;
        // Channel -1 asks for any free one, and the call fails when all are busy. The last
        // argument counts repeats: -1 loops endlessly, 0 plays once.
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return 0;
        // Volume belongs to the channel and outlasts a sound, so it is set for every play.
        Mix_Volume(channel, ToMixer(volume));
        int id = ++_next;
        _owner[channel] = id;
        _voices[id] = channel;
        return id;
    }
    void SetVolume(int voice, float volume) override {
        if (int ch = Channel(voice); ch >= 0) Mix_Volume(ch, ToMixer(volume));
    }
    void Stop(int voice) override {
        if (int ch = Channel(voice); ch >= 0) Mix_HaltChannel(ch);
        _voices.erase(voice);
    }
    bool IsPlaying(int voice) const override {
        int ch = Channel(voice);
        return ch >= 0 && Mix_Playing(ch);
    }
    bool HasDevice() const override { return true; }

private:
    static int ToMixer(float v) {
        // Limits the volume to 0 to 1 and scales it to SDL_mixer's integer range, whose maximum is
        // 128: 0.5 gives 64 and 1.5 gives 128.
        return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * MIX_MAX_VOLUME));
    }
    int Channel(int voice) const {
        auto it = _voices.find(voice);
        if (it == _voices.end()) return -1;
        auto owner = _owner.find(it->second);
        // If voice 1 ended on channel 0 and voice 2 then started there, _owner[0] is 2, so voice 1
        // gives -1 and stopping it can't cut off voice 2.
        return owner != _owner.end() && owner->second == voice ? it->second : -1;
    }
    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        // Chunks are keyed by the clip's address, so a clip must outlive this backend, or a new
        // clip at the same address would get the old sound.
        auto it = _chunks.find(&clip);
        if (it != _chunks.end()) return it->second;
        if (clip.bytes().empty()) return nullptr;
        SDL_RWops* rw =
            SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
        Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
        if (!chunk) Debug::LogError("Cannot decode sound " + clip.name() + ": " + Mix_GetError());
        // A failed decode is stored as null too, so its error is logged once and later plays
        // return 0 quietly.
        return _chunks[&clip] = chunk;
    }

    std::map<const AudioClip*, Mix_Chunk*> _chunks;
    std::map<int, int> _voices;  // voice -> channel
    std::map<int, int> _owner;   // channel -> voice that last started there
    int _next = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> AudioBackend::CreateMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::Log(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::Log(std::string("No sound device, playing silently: ") + Mix_GetError());
        return nullptr;
    }
    // Sets how many sounds can play at once; further plays return 0 until a channel is free.
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerBackend>();
}

}  // namespace engine
