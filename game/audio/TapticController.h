// Requests one kind of haptic feedback when its object is first activated,
// enabled or disabled, or when a control or an animation asks for it.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"
#include "game/audio/TapticCore.h"

namespace Quillon::Dunmere {

class TapticController : public engine::Component {
public:
    enum class TriggerMode : int32_t { Start = 0, Enable = 1, Disable = 2, Standby = 3 };

    // Requests the kind only in Standby mode.
    void Taptic();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<TapticController>& t);

private:
    void Request(TriggerMode when);

    TapticCore::TapticType _tapticType = TapticCore::TapticType::Light;
    TriggerMode _triggerMode = TriggerMode::Start;
};

}  // namespace Quillon::Dunmere
