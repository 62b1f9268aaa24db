/*
 * Advances the tutorial when the current character's charge state reports going from charge to
 * idle. Start subscribes to the level's spawns and also looks for a character at once;
 * GetPlayerChargeState then attaches SetNextTrigger to the charge state it finds. The first such
 * report advances one step and removes this component.
 */
#include "game/tutorial/TutorialTracePlayerState.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/level/GameCore.h"
#include "game/player/PlayerChargeState.h"
#include "game/tutorial/TutorialController.h"

namespace Quillon::Dunmere {

void TutorialTracePlayerState::Start() {
    GameCore* core = GameCore::Instance();
    if (!core) {
        engine::Debug::LogError(engine::Format(
            "TutorialTracePlayerState on '{}': no GameCore in the scene to follow", name()));
        return;
    }
    core->SpawnPlayerAction.Add(this, &TutorialTracePlayerState::GetPlayerChargeState);
    // A character spawned before this Start has already had its spawn action, so it has to be
    // fetched directly.
    GetPlayerChargeState();
}

// Relies on GameCore being there: it is called from Start after the null check and from the core's
// own spawn action.
void TutorialTracePlayerState::GetPlayerChargeState() {
    // Before the first spawn there is no character yet; the spawn calls again.
    engine::GameObject* player = GameCore::Instance()->CurrentPlayer();
    auto* charge = player ? player->GetComponentInChildren<PlayerChargeState>(true) : nullptr;
    if (player && !charge)
        engine::Debug::LogError(engine::Format(
            "TutorialTracePlayerState on '{}': the player '{}' has no PlayerChargeState", name(),
            player->name()));
    // Meeting the same charge state again must not subscribe twice, or one cancelled charge would
    // call SetNextTrigger twice.
    if (!charge || charge == _playerChargeState.Get()) return;
    _playerChargeState = charge;
    charge->StateChargeToIdleAction.Add(this, &TutorialTracePlayerState::SetNextTrigger);
}

void TutorialTracePlayerState::SetNextTrigger() {
    if (TutorialController* tutorial = TutorialController::Instance())
        tutorial->SetNextTrigger();
    else
        engine::Debug::LogError(engine::Format(
            "TutorialTracePlayerState on '{}': no TutorialController in the scene to advance",
            name()));
    engine::Destroy(this);
}

void TutorialTracePlayerState::Reflect(engine::TypeBuilder<TutorialTracePlayerState>&) {}

ENGINE_REGISTER_COMPONENT(TutorialTracePlayerState);

}  // namespace Quillon::Dunmere
