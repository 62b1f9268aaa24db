// Shows a level's subtitle in the current language, from the level's record.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"
#include "game/data/LevelDataHolder.h"
#include "game/title/IRefreshText.h"

namespace Quillon::Dunmere {

class UILevelSubtitledController : public engine::Component, public IRefreshText {
public:
    void RefreshText() override;
    // A subtitle built with its level at run time (the main menu's previews) gets it here.
    void SetLevelData(LevelDataHolder* levelData) { _levelData = levelData; }

    void Start() override;

    static void Reflect(engine::TypeBuilder<UILevelSubtitledController>& t);

private:
    engine::Ref<LevelDataHolder> _levelData;
    engine::Ref<engine::Text> _levelSubtitled;
};

}  // namespace Quillon::Dunmere
