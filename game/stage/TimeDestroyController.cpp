/*
 * Start schedules TimeDestroy by name after _time, and TimeDestroy removes the target through
 * DestroyObject, which does nothing if the target is already destroyed.
 */
#include "game/stage/TimeDestroyController.h"

#include "engine/core/Log.h"

namespace Quillon::Dunmere {

void TimeDestroyController::Start() {
    Invoke("TimeDestroy", _time);
}

void TimeDestroyController::TimeDestroy() {
    if (!_target) {
        engine::Debug::LogError("TimeDestroyController on '" + name() +
                                "' has no _target to remove");
        return;
    }
    _target->DestroyObject(DestroyableObject::DestroyType::Time);
}

void TimeDestroyController::Reflect(engine::TypeBuilder<TimeDestroyController>& t) {
    t.Field("_target", &TimeDestroyController::_target);
    t.Field("_time", &TimeDestroyController::_time);
    // Start passes this same name to Invoke as a string, so a rename must change both.
    t.Operation("TimeDestroy", &TimeDestroyController::TimeDestroy);
}

ENGINE_REGISTER_COMPONENT(TimeDestroyController);

}  // namespace Quillon::Dunmere
