#include "engine/services/Random.h"

namespace engine {

RandomState& Random::state() {
    static RandomState state(0);
    return state;
}

void Random::InitState(uint32_t seed) {
    state().Seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    return state().Range(minInclusive, maxExclusive);
}

float Random::Range(float min, float max) {
    return state().Range(min, max);
}

float Random::Value() {
    return state().Value();
}

}  // namespace engine
