/*
 * Picks a level's subtitle for the current language and puts it on a text with the matching font
 * region. A level with a key and an empty list reads the text tables; otherwise its own list is
 * indexed by language. Start saves the authored region and then refreshes, and later refreshes
 * build on that saved value. WordsFor makes the same choice of source without touching a text.
 */
#include "game/localization/UILevelSubtitledController.h"

#include "engine/core/Log.h"
#include "game/data/TextTable.h"
#include "game/localization/Localization.h"

namespace Quillon::Dunmere {

void UILevelSubtitledController::Start() {
    // RefreshText overwrites the text's region, so the authored one must be saved first for
    // English to return to.
    if (_levelSubtitled) _originalFontRegion = _levelSubtitled->fontRegion();
    RefreshText();
}

void UILevelSubtitledController::RefreshText() {
    if (!_levelData || !_levelSubtitled) {
        engine::Debug::LogError(Reader() + " needs both _levelData and _levelSubtitled");
        return;
    }
    const SystemLanguage lang = Localization::Current(Reader());
    const LevelDataHolder& level = *_levelData;
    const std::string* subtitle = nullptr;
    // The list wins when a level has both, so the key counts only while the list is empty.
    if (!level.LevelSubtitledKey.empty() && level.LevelSubtitledList.empty()) {
        subtitle = TextTable::Current().Lookup(level.LevelSubtitledKey, lang,
                                               Reader() + " (" + level.SceneName + ")");
    } else {
        const std::string reader = Reader() + " (" + level.SceneName + " LevelSubtitledList)";
        subtitle = Localization::EntryFor(level.LevelSubtitledList, lang, reader);
    }
    // On null the text keeps the words and region it had.
    if (subtitle) {
        _levelSubtitled->SetText(*subtitle);
        _levelSubtitled->SetFontRegion(Localization::RegionOf(lang, _originalFontRegion));
    }
}

const std::string* UILevelSubtitledController::WordsFor(const LevelDataHolder& level,
                                                        SystemLanguage language) {
    if (!level.LevelSubtitledKey.empty() && level.LevelSubtitledList.empty())
        return TextTable::Current().Find(level.LevelSubtitledKey, language);
    const auto index = static_cast<size_t>(language);
    return index < level.LevelSubtitledList.size() ? &level.LevelSubtitledList[index] : nullptr;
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
