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

private:
    std::array<uint32_t, 4> _state{};
};

}  // namespace engine
