// Step trigger: advances the tutorial the first time the character cancels
// a charge by dragging, following each new character the level spawns.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class PlayerChargeState;

class TutorialTracePlayerState : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<TutorialTracePlayerState>& t);

private:
    void GetPlayerChargeState();
    void SetNextTrigger();

    // The charge state of the current character.
    engine::Ref<PlayerChargeState> _playerChargeState;
};

}  // namespace Quillon::Dunmere
