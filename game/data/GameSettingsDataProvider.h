// Hands the scene's localized components the shared settings asset.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "game/common/UniqueInstance.h"
#include "game/data/GameSettingsDataHolder.h"

namespace Quillon::Dunmere {

class GameSettingsDataProvider : public engine::Component {
public:
    static GameSettingsDataProvider* Instance() {
        return UniqueInstanceOf<GameSettingsDataProvider>();
    }
    // Null when the scene left the asset unset; readers fall back to English.
    GameSettingsDataHolder* GameSettingsData() const { return _gameSettingsData.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<GameSettingsDataProvider>& t);

private:
    engine::Ref<GameSettingsDataHolder> _gameSettingsData;
};

}  // namespace Quillon::Dunmere
