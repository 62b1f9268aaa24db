// The one place that stops and restarts the game clock, for the end menus
// and the pause menu; it refuses a second stop or a second restart.
#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/data/Reflect.h"
#include "game/common/UniqueInstance.h"

namespace Quillon::Dunmere {

class TimeManager : public engine::Component {
public:
    static TimeManager* Instance() { return UniqueInstanceOf<TimeManager>(); }

    // Invoked each time the clock is restarted.
    engine::Action<> TimeScaleRecoveredAction;

    void SetTimeScaleToZero();
    void RecoverTimeScale();
    bool CanSetTimeScaleToZero() const { return _canSetTimeScaleToZero; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<TimeManager>& t);

private:
    bool _canSetTimeScaleToZero = true;
};

}  // namespace Quillon::Dunmere
