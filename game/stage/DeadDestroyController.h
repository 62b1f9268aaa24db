// Removes its target with the reason Dead when the player it belongs to
// dies; on the player template it removes the dead character.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "game/stage/DestroyableObject.h"

namespace Quillon::Dunmere {

class PlayerInfoManager;

class DeadDestroyController : public engine::Component {
public:
    // Subscribes after the level controller's respawn handler, which was
    // added at the spawn, so the respawn is scheduled before the body goes.
    void Start() override;

    static void Reflect(engine::TypeBuilder<DeadDestroyController>& t);

private:
    void DeadDestroy();

    engine::Ref<DestroyableObject> _target;
    engine::Ref<PlayerInfoManager> _playerInfo;
};

}  // namespace Quillon::Dunmere
