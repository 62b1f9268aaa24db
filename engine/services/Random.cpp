/*
 * Forwards draws to one process-wide RandomState, created on first use with seed 0, so a run that
 * is not seeded repeats too.
 */
#include "engine/services/Random.h"

namespace engine {

RandomState& Random::State() {
    static RandomState state(0);
    return state;
}

void Random::InitState(uint32_t seed) {
    State().Seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    return State().Range(minInclusive, maxExclusive);
}

float Random::Range(float min, float max) {
    return State().Range(min, max);
}

float Random::Value() {
    return State().Value();
}

}  // namespace engine
