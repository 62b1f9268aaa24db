/*
 * Starts on the silent backend, so there is one to call from construction on, and swaps it for the
 * mixer once OpenDevice gets one. LoadClip keeps each clip under its content path and returns a
 * plain pointer that the module still owns. Nothing here removes a clip, so that pointer holds
 * while the module lives.
 */
#include "engine/audio/AudioModule.h"

#include <filesystem>

#include "engine/core/PathInside.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentCache.h"

namespace engine {

AudioModule::AudioModule() : _backend(AudioBackend::CreateSilent()) {}

// Clips go after the backend, which may still hold decoded copies of them.
AudioModule::~AudioModule() {
    // Members are destroyed in reverse order of declaration, which would free the clips first, as
    // _backend is declared before them.
    _backend.reset();
}

AudioModule& AudioModule::Get() {
    return Runtime::Current()->GetOrAddModule<AudioModule>();
}

bool AudioModule::OpenDevice() {
    if (_backend->HasDevice()) return true;
    std::unique_ptr<AudioBackend> mixer = AudioBackend::CreateMixer();
    // The current backend is untouched until a mixer exists, so a failed open changes nothing and
    // can be tried again.
    if (!mixer) return false;
    _backend = std::move(mixer);
    return true;
}

AudioClip* AudioModule::LoadClip(const std::string& contentPath, std::string& error) {
    auto it = _clips.find(contentPath);
    if (it != _clips.end()) return it->second.get();
    if (auto failed = _failedClips.find(contentPath); failed != _failedClips.end()) {
        error = failed->second;
        return nullptr;
    }
    if (!ContentCache::IsSafeContentPath(contentPath)) {
        error = "the path is not inside the content folder";
        return nullptr;
    }
    std::string why;
    const std::string file = ContentCache::Current().ResolveInside(contentPath, why);
    std::unique_ptr<AudioClip> clip;
    // An empty file name means the path was refused; clip then stays null and the reason is
    // remembered below like any load failure.
    if (file.empty())
        error = "refused: " + why;
    else
        clip = AudioClip::LoadFile(file, error);
    if (!clip) {
        _failedClips[contentPath] = error;
        return nullptr;
    }
    return (_clips[contentPath] = std::move(clip)).get();
}

void AudioModule::Animate(float, float unscaledDeltaTime) {
    _backend->Advance(unscaledDeltaTime);
}

}  // namespace engine
