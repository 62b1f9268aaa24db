/*
 * Builds a sound in a float buffer of fixed length and writes it out as 16-bit WAV. Tone and Noise
 * add to what is already there, so layers may overlap and sum past 1, and whatever runs beyond the
 * buffer's end is dropped. Normalize and Repeat rework the whole buffer, so call them after the
 * layers they should cover. WriteWav clips to full scale without changing the samples.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace contentgen {

namespace {
constexpr float kPi = 3.14159265358979f;

// The lower of the two ramps wins, so attack and release that overlap peak below 1. With length 1
// and release 0.5, t = 0.75 gives 0.5.
float Envelope(float t, float length, float attack, float release) {
    float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    float r = release > 0 ? std::min(1.0f, (length - t) / release) : 1.0f;
    return std::max(0.0f, std::min(a, r));
}

// Phase counts cycles, not radians; only its fraction matters.
float Wave(float phase, int shape) {
    float p = phase - std::floor(phase);
    switch (shape) {
        case 1:
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        case 2:
            return p < 0.5f ? 0.6f : -0.6f;
        default:
            return std::sin(2.0f * kPi * p);
    }
}

// Shifting bytes out lowest first gives little-endian output on any host.
void PutLe(std::FILE* f, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xFF), f);
}
}  // namespace

void SoundSynth::Tone(float start, float length, float f0, float f1, float gain, float attack,
                      float release, int shape, float vibrato) {
    size_t first = static_cast<size_t>(start * kSampleRate);
    size_t count = static_cast<size_t>(length * kSampleRate);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < _samples.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float f = f0 + (f1 - f0) * (t / length);
        f *= 1.0f + vibrato * std::sin(2.0f * kPi * 6.0f * t);
        // Summing the phase step by step keeps the wave continuous while the pitch glides or
        // wavers.
        phase += f / kSampleRate;
        _samples[first + i] +=
            gain * Envelope(t, length, attack, release) * Wave(static_cast<float>(phase), shape);
    }
}

void SoundSynth::Noise(float start, float length, float gain, float attack, float release,
                       float smoothing) {
    size_t first = static_cast<size_t>(start * kSampleRate);
    size_t count = static_cast<size_t>(length * kSampleRate);
    float low = 0;
    for (size_t i = 0; i < count && first + i < _samples.size(); ++i) {
        // The seed carries over between calls, so each burst differs, yet the same sequence of
        // calls repeats exactly.
        _seed = _seed * 1664525u + 1013904223u;
        float white = static_cast<float>(_seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        // A one-pole low-pass: smoothing 0 keeps the white noise, values near 1 dull and quieten
        // it.
        low += (white - low) * (1.0f - smoothing);
        float t = static_cast<float>(i) / kSampleRate;
        _samples[first + i] += gain * Envelope(t, length, attack, release) * low;
    }
}

void SoundSynth::Normalize(float peak) {
    float m = 0;
    for (float s : _samples) m = std::max(m, std::fabs(s));
    // Silence stays as it is; scaling it would divide by zero.
    if (m <= 0) return;
    for (float& s : _samples) s *= peak / m;
}

void SoundSynth::Repeat(int times) {
    // Copied because insert may move the vector's storage while reading from it.
    const std::vector<float> once = _samples;
    for (int i = 1; i < times; ++i) _samples.insert(_samples.end(), once.begin(), once.end());
}

bool SoundSynth::WriteWav(const std::string& path) const {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    uint32_t dataBytes = static_cast<uint32_t>(_samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // Bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data header, then the
    // samples.
    PutLe(f, 36 + dataBytes, 4);
    std::fwrite("WAVEfmt ", 1, 8, f);
    PutLe(f, 16, 4);
    PutLe(f, 1, 2);  // PCM
    PutLe(f, 1, 2);  // mono
    PutLe(f, kSampleRate, 4);
    PutLe(f, kSampleRate * 2, 4);
    PutLe(f, 2, 2);
    PutLe(f, 16, 2);
    std::fwrite("data", 1, 4, f);
    PutLe(f, dataBytes, 4);
    for (float s : _samples) {
        int v = static_cast<int>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutLe(f, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))), 2);
    }
    return std::fclose(f) == 0;
}

}  // namespace contentgen
