#include "engine/services/RandomState.h"

#include <algorithm>

namespace engine {
namespace {

uint32_t RotateLeft(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// SplitMix64 spreads a small seed over the whole state and never yields an all-zero state.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void RandomState::Seed(uint32_t seed) {
    uint64_t x = seed;
    for (size_t i = 0; i < _state.size(); i += 2) {
        uint64_t word = SplitMix64(x);
        _state[i] = static_cast<uint32_t>(word);
        _state[i + 1] = static_cast<uint32_t>(word >> 32);
    }
}

void RandomState::SetWords(const std::array<uint32_t, 4>& words) {
    if (words == std::array<uint32_t, 4>{}) return Seed(0);
    _state = words;
}

uint32_t RandomState::NextUInt() {
    const uint32_t result = RotateLeft(_state[1] * 5, 7) * 9;
    const uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 11);
    return result;
}

int RandomState::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejecting the short first stretch of draws keeps every value equally likely.
    const uint32_t threshold = (0u - span) % span;
    uint32_t draw;
    do {
        draw = NextUInt();
    } while (draw < threshold);
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float RandomState::Range(float min, float max) {
    const double t = Value();
    const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
    // Rounding to float must not step outside the bounds.
    return std::clamp(static_cast<float>(value), std::min(min, max), std::max(min, max));
}

float RandomState::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

}  // namespace engine
