/*
 * Compares the flag state with the one seen last and advances the tutorial by one step when they
 * differ.
 */
#include "game/tutorial/TutorialTraceFlagManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/level/FlagManager.h"
#include "game/tutorial/TutorialController.h"

namespace Quillon::Dunmere {

void TutorialTraceFlagManager::Update() {
    const FlagManager* flags = FlagManager::Instance();
    TutorialController* tutorial = TutorialController::Instance();
    if (!flags || !tutorial) {
        if (!_reportedMissing)
            engine::Debug::LogError(engine::Format(
                "TutorialTraceFlagManager on '{}': no {} in the scene; flags advance nothing",
                name(), flags ? "TutorialController" : "FlagManager"));
        _reportedMissing = true;
        return;
    }
    // _flagging starts as false, so a flag already standing at the first comparison counts as
    // planted. It is left untouched while either instance is missing, so a difference is picked up
    // once both are there.
    if (flags->Flagging() == _flagging) return;
    _flagging = flags->Flagging();
    tutorial->SetNextTrigger();
    engine::Debug::Log(_flagging ? "flag1" : "flag2");
}

void TutorialTraceFlagManager::Reflect(engine::TypeBuilder<TutorialTraceFlagManager>&) {}

ENGINE_REGISTER_COMPONENT(TutorialTraceFlagManager);

}  // namespace Quillon::Dunmere
