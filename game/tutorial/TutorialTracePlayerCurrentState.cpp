/*
 * Presses the next panel of the tutorial the first time the character is found in Idle, then
 * removes itself. Start only reports gaps in the scene; Update looks everything up again each
 * frame and waits quietly while something is missing.
 */
#include "game/tutorial/TutorialTracePlayerCurrentState.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/level/GameCore.h"
#include "game/player/PlayerInfoManager.h"
#include "game/tutorial/TutorialController_Old.h"

namespace Quillon::Dunmere {

void TutorialTracePlayerCurrentState::Start() {
    if (!_tutorialController)
        engine::Debug::LogError(engine::Format(
            "TutorialTracePlayerCurrentState on '{}' has no _tutorialController; its step never "
            "ends",
            name()));
    if (!GameCore::Instance())
        engine::Debug::LogError(engine::Format(
            "TutorialTracePlayerCurrentState on '{}': no GameCore in the scene to watch", name()));
}

void TutorialTracePlayerCurrentState::Update() {
    const GameCore* core = GameCore::Instance();
    const PlayerInfoManager* player = core ? core->CurrentPlayerInfo() : nullptr;
    TutorialController_Old* controller = _tutorialController.Get();
    // Only the state itself is tested, not a change into it, so a character that is already idle
    // at the first update ends the step right then.
    if (!player || !controller || player->CurrentState() != PlayerMoveController::States::Idle)
        return;
    controller->PressNextPanel();
    // Ends the polling; otherwise a character that stays idle would press the next panel frame
    // after frame.
    engine::Destroy(this);
}

void TutorialTracePlayerCurrentState::Reflect(
    engine::TypeBuilder<TutorialTracePlayerCurrentState>& t) {
    t.Field("_tutorialController", &TutorialTracePlayerCurrentState::_tutorialController);
}

ENGINE_REGISTER_COMPONENT(TutorialTracePlayerCurrentState);

}  // namespace Quillon::Dunmere
