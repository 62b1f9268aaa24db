// Opens one level when its scene is created. The title scene opens the first
// level on every start; until the game has a title, the main menu does it
// with this, so that a first start has a level to play.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "game/data/LevelDataHolder.h"

namespace Quillon::Dunmere {

class UnlockLevelWhenCreated : public engine::Component {
public:
    void Awake() override;

    static void Reflect(engine::TypeBuilder<UnlockLevelWhenCreated>& t);

private:
    engine::Ref<LevelDataHolder> _levelData;
};

}  // namespace Quillon::Dunmere
