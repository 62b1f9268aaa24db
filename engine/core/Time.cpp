#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
TimeState& State() {
    static TimeState idle;
    Runtime* rt = Runtime::Current();
    return rt ? rt->TimeData() : idle;
}
}  // namespace

float Time::deltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    State().timeScale = scale < 0 ? 0 : scale;
}
float Time::time() {
    return static_cast<float>(State().time);
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
int64_t Time::frameCount() {
    return State().frameCount;
}

}  // namespace engine
