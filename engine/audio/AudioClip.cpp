/*
 * Turns sound files into clips and binds clip fields in content to them. ReadField passes the
 * authored path to AudioModule, which calls LoadFile for a path it has not seen, and reports a
 * failure at the node. LoadFile keeps the undecoded file bytes and measures a length for WAV
 * alone, while Silence makes a clip with a length and no bytes.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include "engine/audio/AudioModule.h"
#include "engine/core/FileBytes.h"
#include "engine/data/BindContext.h"
#include "engine/data/DataNode.h"

namespace engine {

namespace {
// Ten minutes of uncompressed CD-quality stereo, with room to spare.
constexpr size_t kMaxSoundBytes = size_t{256} << 20;

// Length from the decoded WAV, so the silent backend can end one-shot sounds
// on time; other formats report 0 and are treated as instant.
float WavLength(const std::vector<uint8_t>& bytes) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close rw on success and failure alike. A result of -1 marks a file SDL could
    // not parse, as 0 already stands for an unknown length.
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) return -1.0f;
    // Rate times channels times bytes per sample: 44100 Hz stereo at 16 bits gives 176400, so
    // 352800 decoded bytes last 2 seconds.
    float bytesPerSecond =
        static_cast<float>(wav.freq) * wav.channels * (SDL_AUDIO_BITSIZE(wav.format) / 8);
    SDL_FreeWAV(buffer);
    return bytesPerSecond > 0 ? length / bytesPerSecond : 0.0f;
}

bool EndsWith(const std::string& s, const char* suffix) {
    std::string x(suffix);
    // The size check comes first because the subtraction would wrap for a name shorter than the
    // suffix. Case counts: "A.WAV" does not end with ".wav".
    return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}
}  // namespace

std::unique_ptr<AudioClip> AudioClip::LoadFile(const std::string& file, std::string& error) {
    std::unique_ptr<AudioClip> clip(new AudioClip());
    std::string failure;
    if (!ReadFileBytes(file, clip->_bytes, kMaxSoundBytes, &failure)) {
        error = "cannot read sound file " + file + ": " + failure;
        return nullptr;
    }
    clip->_name = file;
    if (EndsWith(file, ".wav")) {
        clip->_length = WavLength(clip->_bytes);
        if (clip->_length < 0) {
            error = file + " is not a readable WAV file: " + SDL_GetError();
            return nullptr;
        }
    } else if (!EndsWith(file, ".ogg")) {
        error = file + ": sounds must be .wav or .ogg files";
        return nullptr;
    }
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Silence(std::string name, float seconds) {
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_length = seconds;
    return clip;
}

void ReadField(const DataNode& n, BindContext& c, Ref<AudioClip>& out) {
    // Emptied first, so null, a wrong type and a failed load all leave the field without a clip.
    out.Reset();
    if (n.IsNull()) return;
    if (!n.IsString()) {
        c.Expected(n, "a sound path string (\"sounds/Name.wav\")");
        return;
    }
    std::string error;
    AudioClip* clip = AudioModule::Get().LoadClip(n.AsString(), error);
    if (!clip) c.Error(n, "sound '" + n.AsString() + "' could not be loaded: " + error);
    out.Reset(clip);
}

}  // namespace engine
