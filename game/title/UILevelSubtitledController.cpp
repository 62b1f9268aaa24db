/*
 * Puts the subtitle of one level into a text element, picked from the level's list by the language
 * number in the game settings. Start fills it once; after a later change of level or language
 * nothing here refreshes by itself, so RefreshText has to be run again, by code or as a reflected
 * operation.
 */
#include "game/title/UILevelSubtitledController.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/GameSettingsDataHolder.h"
#include "game/data/GameSettingsDataProvider.h"

namespace Quillon::Dunmere {

void UILevelSubtitledController::Start() {
    RefreshText();
}

void UILevelSubtitledController::RefreshText() {
    const LevelDataHolder* level = _levelData.Get();
    engine::Text* text = _levelSubtitled.Get();
    if (!level || !text) {
        engine::Debug::LogError(engine::Format("UILevelSubtitledController on '{}' has no {}",
                                               name(), !level ? "_levelData" : "_levelSubtitled"));
        return;
    }
    const GameSettingsDataProvider* provider = GameSettingsDataProvider::Instance();
    const GameSettingsDataHolder* settings = provider ? provider->GameSettingsData() : nullptr;
    // With no provider or no settings the language falls back to 0, so the first subtitle shows
    // and no error is logged.
    const int language = settings ? static_cast<int>(settings->Language()) : 0;
    const auto& subtitles = level->LevelSubtitledList;
    // With three subtitles, languages 0 to 2 pass, while 3 is logged and shows entry 0.
    if (language < 0 || language >= static_cast<int>(subtitles.size())) {
        // A list short of a language is an authoring slip: the first entry still reads.
        engine::Debug::LogError(engine::Format(
            "UILevelSubtitledController on '{}': '{}' has no subtitle for language {} ({} listed)",
            name(), level->SceneName, language, subtitles.size()));
        // An empty list has no first entry to take, so the text keeps what it showed before.
        if (!subtitles.empty()) text->SetText(subtitles.front());
        return;
    }
    text->SetText(subtitles[language]);
}

void UILevelSubtitledController::Reflect(engine::TypeBuilder<UILevelSubtitledController>& t) {
    t.Field("_levelData", &UILevelSubtitledController::_levelData);
    t.Field("_levelSubtitled", &UILevelSubtitledController::_levelSubtitled);
    t.Operation("RefreshText", &UILevelSubtitledController::RefreshText);
}

ENGINE_REGISTER_COMPONENT(UILevelSubtitledController);

}  // namespace Quillon::Dunmere
