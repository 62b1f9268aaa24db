// Shows a level's subtitle, taken from the level's catalogue record, in the
// current language.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"
#include "game/data/LevelDataHolder.h"
#include "game/data/SystemLanguage.h"
#include "game/localization/IRefreshText.h"

namespace Quillon::Dunmere {

class UILevelSubtitledController : public engine::Component, public IRefreshText {
public:
    LevelDataHolder* LevelData() const { return _levelData.Get(); }
    // A subtitle built with its level at run time (the main menu's previews) gets it here.
    void SetLevelData(LevelDataHolder* levelData) { _levelData = levelData; }
    engine::Text* LevelSubtitled() const { return _levelSubtitled.Get(); }

    // `level`'s subtitle in `language`, from the text tables by its key (or its own list),
    // or null when there is none for it: no fallback, no error line, for checks of content.
    static const std::string* WordsFor(const LevelDataHolder& level, SystemLanguage language);

    void Start() override;
    void RefreshText() override;

    static void Reflect(engine::TypeBuilder<UILevelSubtitledController>& t);

private:
    std::string Reader() const;

    engine::Ref<LevelDataHolder> _levelData;
    engine::Ref<engine::Text> _levelSubtitled;
    engine::Text::FontRegion _originalFontRegion = engine::Text::FontRegion::Auto;
};

}  // namespace Quillon::Dunmere
