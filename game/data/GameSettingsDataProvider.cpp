/*
 * Publishes the component in the shared instance slot in Awake, checks in Start that the slot is
 * still its own, and gives it up in OnDestroy, so readers reach the bound settings asset through
 * Instance().
 */
#include "game/data/GameSettingsDataProvider.h"

#include "engine/core/Log.h"
#include "game/common/UniqueInstance.h"

namespace Quillon::Dunmere {

void GameSettingsDataProvider::Awake() {
    UniqueInstanceOf<GameSettingsDataProvider>() = this;
}

void GameSettingsDataProvider::Start() {
    // Awake overwrites the slot without asking, so of two providers the last to wake holds it
    // here.
    CheckUniqueInstance(UniqueInstanceOf<GameSettingsDataProvider>(), this);
    if (!_gameSettingsData)
        engine::Debug::LogError("GameSettingsDataProvider on '" + name() +
                                "' has no _gameSettingsData asset");
}

void GameSettingsDataProvider::OnDestroy() {
    ReleaseUniqueInstance(UniqueInstanceOf<GameSettingsDataProvider>(), this);
}

void GameSettingsDataProvider::Reflect(engine::TypeBuilder<GameSettingsDataProvider>& t) {
    t.Field("_gameSettingsData", &GameSettingsDataProvider::_gameSettingsData);
}

ENGINE_REGISTER_COMPONENT(GameSettingsDataProvider);

}  // namespace Quillon::Dunmere
