// The run's random source, one per runtime; seeding it makes a run repeat draw for draw.
#pragma once

#include <cstdint>

#include "engine/services/RandomState.h"

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float min, float max);
    static float Value();
    static RandomState& state();
};

}  // namespace engine
