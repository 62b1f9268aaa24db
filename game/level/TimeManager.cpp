/*
 * Stops and restarts the clock through a two-state latch: _canSetTimeScaleToZero is true while a
 * stop is allowed and false once one was made. A call that does not fit the current state logs an
 * error and leaves the clock alone, so stops and restarts must alternate.
 */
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
    _uniqueInstance = this;
    _canSetTimeScaleToZero = true;
}

void TimeManager::Start() {
    CheckUniqueInstance(_uniqueInstance, this);
}

void TimeManager::OnDestroy() {
    ReleaseUniqueInstance(_uniqueInstance, this);
}

void TimeManager::Reflect(engine::TypeBuilder<TimeManager>& t) {
    t.Operation("SetTimeScaleToZero", &TimeManager::SetTimeScaleToZero);
    t.Operation("RecoverTimeScale", &TimeManager::RecoverTimeScale);
}

ENGINE_REGISTER_COMPONENT(TimeManager);

}  // namespace Quillon::Dunmere
