#include "engine/services/Random.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Each run draws from its own sequence, so two runs side by side repeat as they would alone.
struct RandomSlot : RuntimeModule {
    RandomState state{0};
};
}  // namespace

RandomState& Random::state() {
    return Runtime::CurrentModule<RandomSlot>().state;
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
