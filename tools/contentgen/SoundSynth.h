// Tiny synthesiser for the game's sounds: oscillators, envelopes and a
// seeded noise source writing 16-bit mono WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace contentgen {

constexpr int kSampleRate = 22050;

class SoundSynth {
public:
    explicit SoundSynth(float seconds)
        : _samples(static_cast<size_t>(seconds * kSampleRate), 0.0f) {}

    // Adds a tone gliding from `f0` to `f1` Hz between `start` and `start + length`
    // seconds, with attack and release in seconds; `shape` 0 sine, 1 triangle, 2 square.
    void Tone(float start, float length, float f0, float f1, float gain, float attack,
              float release, int shape = 0, float vibrato = 0.0f);
    void Noise(float start, float length, float gain, float attack, float release, float smoothing);
    // Scales the whole sound so its loudest sample sits at `peak`.
    void Normalize(float peak);
    // Plays the sound `times` over, end to end, in one longer sound.
    void Repeat(int times);
    bool WriteWav(const std::string& path) const;

private:
    std::vector<float> _samples;
    uint32_t _seed = 12345;
};

}  // namespace contentgen
