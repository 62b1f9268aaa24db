// The game clock. Scaled time stops while the time scale is 0; unscaled time
// always runs. Inside FixedUpdate, deltaTime reads the fixed step.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    int64_t frameCount = 0;
    double accumulator = 0;
    bool inFixedStep = false;
    bool inFrame = false;  // between the start and the end of Runtime::Frame
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    // The game's TimeManager is the one caller; everything else reads.
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static int64_t frameCount();
};

}  // namespace engine
