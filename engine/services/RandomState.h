// A small seedable generator (xoshiro128**) whose draws are the same on every platform, so a
// seed replays a level's randomness exactly.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

class RandomState {
public:
    explicit RandomState(uint32_t seed = 0) { Seed(seed); }

    void Seed(uint32_t seed);
    uint32_t NextUInt();
    // Half-open: [minInclusive, maxExclusive); gives minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Inclusive at both ends.
    float Range(float min, float max);
    // In [0, 1], both ends included.
    float Value();

    // The whole state, so a recorded run can go on from exactly where it began.
    std::array<uint32_t, 4> Words() const { return _state; }
    // An all-zero state would draw zeros for ever; it is taken as seed 0 instead.
    void SetWords(const std::array<uint32_t, 4>& words);

private:
    std::array<uint32_t, 4> _state{};
};

}  // namespace engine
