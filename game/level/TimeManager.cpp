#include "game/level/TimeManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/common/UniqueInstance.h"

namespace Quillon::Dunmere {

void TimeManager::SetTimeScaleToZero() {
    if (!_canSetTimeScaleToZero) {
        engine::Debug::LogError("SetTimeScaleError");
        return;
    }
    engine::Time::SetTimeScale(0);
    _canSetTimeScaleToZero = false;
}

void TimeManager::RecoverTimeScale() {
    if (_canSetTimeScaleToZero) {
        engine::Debug::LogError("RecoverTimeScaleError");
        return;
    }
    // Always back to 1, whatever the scale was before the stop.
    engine::Time::SetTimeScale(1);
    // Listeners run with the scale back at 1 but the latch still false, so a stop requested from
    // inside one is refused.
    TimeScaleRecoveredAction.Invoke();
    _canSetTimeScaleToZero = true;
}

void TimeManager::Awake() {
    UniqueInstanceOf<TimeManager>() = this;
    _canSetTimeScaleToZero = true;
}

void TimeManager::Start() {
    CheckUniqueInstance(UniqueInstanceOf<TimeManager>(), this);
}

// The time scale outlives scenes, but a stop belongs to the scene that made it:
// a scene left while its menu had time stopped (a skip, a failed menu's way
// out) must not hand a frozen clock to the next one.
void TimeManager::OnDestroy() {
    if (!_canSetTimeScaleToZero) engine::Time::SetTimeScale(1);
    ReleaseUniqueInstance(UniqueInstanceOf<TimeManager>(), this);
}

void TimeManager::Reflect(engine::TypeBuilder<TimeManager>& t) {
    t.Operation("SetTimeScaleToZero", &TimeManager::SetTimeScaleToZero);
    t.Operation("RecoverTimeScale", &TimeManager::RecoverTimeScale);
}

ENGINE_REGISTER_COMPONENT(TimeManager);

}  // namespace Quillon::Dunmere
