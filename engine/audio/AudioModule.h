// The runtime's sound: loads clips by content path, owns the backend (silent
// until a device is opened) and advances it by real time each frame.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/RuntimeModule.h"

namespace engine {

class AudioModule : public RuntimeModule {
public:
    AudioModule();
    ~AudioModule() override;
    static AudioModule& Get();

    // Tries the sound device; stays silent when there is none. True with a device.
    bool OpenDevice();
    AudioBackend& backend() { return *_backend; }

    AudioClip* LoadClip(const std::string& contentPath, std::string& error);

    void Animate(float deltaTime, float unscaledDeltaTime) override;

private:
    std::unique_ptr<AudioBackend> _backend;
    std::map<std::string, std::unique_ptr<AudioClip>> _clips;
    // Why each clip that could not be loaded failed, so it is read only once.
    std::map<std::string, std::string> _failedClips;
};

}  // namespace engine
