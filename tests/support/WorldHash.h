// The exact bits of a running world in one number: every body's position,
// angle and velocities and the shared random source, for checks that a run
// plays the same, frame for frame, every time.
#pragma once

#include <cstdint>

namespace engine {
class Scene;
}

namespace testing_support {

uint64_t WorldHash(const engine::Scene& scene);

}  // namespace testing_support
