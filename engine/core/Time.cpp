/*
 * Answers every clock query from the current Runtime's time data, or from a per-thread default
 * state when there is no Runtime.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
TimeState& state() {
    thread_local TimeState idle;
    Runtime* rt = Runtime::Current();
    return rt ? rt->timeData() : idle;
}
}  // namespace

float Time::deltaTime() {
    const TimeState& t = state();
    // Code shared by both kinds of update can thus use deltaTime and get the right step in each.
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return state().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return state().fixedDeltaTime;
}
float Time::timeScale() {
    return state().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so scaled time can stop but not run backwards.
    state().timeScale = scale < 0 ? 0 : scale;
}
float Time::time() {
    return static_cast<float>(state().time);
}
float Time::unscaledTime() {
    return static_cast<float>(state().unscaledTime);
}
int64_t Time::frameCount() {
    return state().frameCount;
}

}  // namespace engine
