#include "game/localization/UILevelSubtitledController.h"

#include "engine/core/Log.h"
#include "game/localization/Localization.h"

namespace Quillon::Dunmere {

void UILevelSubtitledController::Start() {
    if (_levelSubtitled) _originalFontRegion = _levelSubtitled->fontRegion();
    RefreshText();
}

void UILevelSubtitledController::RefreshText() {
    if (!_levelData || !_levelSubtitled) {
        engine::Debug::LogError(Reader() + " needs both _levelData and _levelSubtitled");
        return;
    }
    const SystemLanguage lang = Localization::Current(Reader());
    const std::string reader = Reader() + " (" + _levelData->SceneName + " LevelSubtitledList)";
    if (const std::string* subtitle =
            Localization::EntryFor(_levelData->LevelSubtitledList, lang, reader)) {
        _levelSubtitled->SetText(*subtitle);
        _levelSubtitled->SetFontRegion(Localization::RegionOf(lang, _originalFontRegion));
    }
}

std::string UILevelSubtitledController::Reader() const {
    return "UILevelSubtitledController on '" + name() + "'";
}

void UILevelSubtitledController::Reflect(engine::TypeBuilder<UILevelSubtitledController>& t) {
    t.Field("_levelData", &UILevelSubtitledController::_levelData);
    t.Field("_levelSubtitled", &UILevelSubtitledController::_levelSubtitled);
    t.Operation("RefreshText", &UILevelSubtitledController::RefreshText);
}

ENGINE_REGISTER_COMPONENT(UILevelSubtitledController);

}  // namespace Quillon::Dunmere
