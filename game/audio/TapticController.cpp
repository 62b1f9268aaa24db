#include "game/audio/TapticController.h"

#include "engine/core/Log.h"

namespace Quillon::Dunmere {

void TapticController::Taptic() {
    Request(TriggerMode::Standby);
}

void TapticController::Start() {
    // Said once here: later requests without a core quietly do nothing, so a
    // scene change that removes the core first stays silent.
    if (!TapticCore::Instance())
        engine::Debug::LogError("TapticController on '" + name() +
                                "': no TapticCore in the scene to serve it");
    Request(TriggerMode::Start);
}

void TapticController::OnEnable() {
    Request(TriggerMode::Enable);
}

void TapticController::OnDisable() {
    Request(TriggerMode::Disable);
}

void TapticController::Request(TriggerMode when) {
    if (_triggerMode != when) return;
    if (TapticCore* core = TapticCore::Instance()) core->Taptic(_tapticType);
}

void TapticController::Reflect(engine::TypeBuilder<TapticController>& t) {
    t.Field("_tapticType", &TapticController::_tapticType);
    t.Field("_triggerMode", &TapticController::_triggerMode);
    t.Operation("Taptic", &TapticController::Taptic);
}

ENGINE_REGISTER_COMPONENT(TapticController);
ENGINE_REGISTER_ENUM(TapticController::TriggerMode,
                     {{"Start", 0}, {"Enable", 1}, {"Disable", 2}, {"Standby", 3}});

}  // namespace Quillon::Dunmere
