/*
 * Links a player's death to the removal of a chosen object. Start subscribes to the player's death
 * action, and the handler destroys the target with the reason Dead; a missing reference on either
 * side is logged.
 */
#include "game/stage/DeadDestroyController.h"

#include "engine/core/Log.h"
#include "game/player/PlayerInfoManager.h"

namespace Quillon::Dunmere {

void DeadDestroyController::Start() {
    if (PlayerInfoManager* info = _playerInfo.Get())
        info->PlayerDeadAction.Add(this, &DeadDestroyController::DeadDestroy);
    else
        engine::Debug::LogError("DeadDestroyController on '" + name() +
                                "' has no _playerInfo to listen to");
}

void DeadDestroyController::DeadDestroy() {
    // The target is looked up when the death arrives, not in Start, so it can be assigned later,
    // and an empty reference is reported only then.
    if (DestroyableObject* target = _target.Get())
        target->DestroyObject(DestroyableObject::DestroyType::Dead);
    else
        engine::Debug::LogError("DeadDestroyController on '" + name() +
                                "' has no _target to remove");
}

void DeadDestroyController::Reflect(engine::TypeBuilder<DeadDestroyController>& t) {
    t.Field("_target", &DeadDestroyController::_target);
    t.Field("_playerInfo", &DeadDestroyController::_playerInfo);
}

ENGINE_REGISTER_COMPONENT(DeadDestroyController);

}  // namespace Quillon::Dunmere
