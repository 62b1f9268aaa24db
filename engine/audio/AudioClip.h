// A sound loaded from a WAV or OGG file under content/sounds/: the file's
// bytes, kept for the mixer, and its length for the silent backend.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class BindContext;
class DataNode;

class AudioClip : public Object {
public:
    // Null with `error` set when the file is missing or not a sound.
    static std::unique_ptr<AudioClip> LoadFile(const std::string& file, std::string& error);
    // A clip of `seconds` of silence, for tests.
    static std::unique_ptr<AudioClip> Silence(std::string name, float seconds);

    const std::string& name() const { return _name; }
    float length() const { return _length; }
    const std::vector<uint8_t>& bytes() const { return _bytes; }

private:
    AudioClip() = default;
    std::string _name;
    float _length = 0;
    std::vector<uint8_t> _bytes;
};

// Clip fields are authored as content paths ("sounds/Click.wav"); null leaves them empty.
void ReadField(const DataNode& n, BindContext& c, Ref<AudioClip>& out);

}  // namespace engine
