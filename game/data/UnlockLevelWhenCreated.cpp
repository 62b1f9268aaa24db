/*
 * Awake stores the referenced level as open through SetIsLocked, so the change outlasts the scene
 * and a repeat stores the same value. Without a reference it logs an error and changes nothing.
 */
#include "game/data/UnlockLevelWhenCreated.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Quillon::Dunmere {

void UnlockLevelWhenCreated::Awake() {
    if (LevelDataHolder* level = _levelData.Get()) {
        level->SetIsLocked(false);
        return;
    }
    engine::Debug::LogError(
        engine::Format("UnlockLevelWhenCreated on '{}' has no _levelData to open", name()));
}

void UnlockLevelWhenCreated::Reflect(engine::TypeBuilder<UnlockLevelWhenCreated>& t) {
    t.Field("_levelData", &UnlockLevelWhenCreated::_levelData);
}

ENGINE_REGISTER_COMPONENT(UnlockLevelWhenCreated);

}  // namespace Quillon::Dunmere
