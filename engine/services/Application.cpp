/*
 * Keeps the requested frame rate in the current runtime; 0 or less, as the initial -1 is, makes
 * the effective rate fall back to kDefaultFrameRate.
 */
#include "engine/services/Application.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
struct FrameRate : RuntimeModule {
    int target = -1;
};

int& Target() {
    return Runtime::CurrentModule<FrameRate>().target;
}
}  // namespace

int Application::targetFrameRate() {
    return Target();
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    Target() = framesPerSecond;
}

int Application::effectiveFrameRate() {
    return Target() > 0 ? Target() : kDefaultFrameRate;
}

}  // namespace engine
