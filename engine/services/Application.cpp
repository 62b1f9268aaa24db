#include "engine/services/Application.h"

namespace engine {

namespace {
int gTargetFrameRate = -1;
}

int Application::targetFrameRate() {
    return gTargetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    gTargetFrameRate = framesPerSecond;
}

int Application::effectiveFrameRate() {
    return gTargetFrameRate > 0 ? gTargetFrameRate : kDefaultFrameRate;
}

}  // namespace engine
