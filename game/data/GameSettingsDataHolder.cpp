/*
 * Passes the interface language between its callers and the preference store as a plain number, so
 * a change is there for the next read.
 */
#include "game/data/GameSettingsDataHolder.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/data/PrefsKeys.h"

namespace Quillon::Dunmere {

SystemLanguage GameSettingsDataHolder::Language() const {
    // 0, for English, is the answer until a language has been stored.
    return static_cast<SystemLanguage>(engine::PlayerPrefs::GetInt(PrefsKeys::SystemLanguage, 0));
}

void GameSettingsDataHolder::SetLanguage(SystemLanguage language) {
    engine::PlayerPrefs::SetInt(PrefsKeys::SystemLanguage, static_cast<int>(language));
}

void GameSettingsDataHolder::Reflect(engine::TypeBuilder<GameSettingsDataHolder>&) {}

ENGINE_REGISTER_ASSET(GameSettingsDataHolder);
ENGINE_REGISTER_ENUM(
    SystemLanguage,
    {{"English", 0}, {"繁體中文", 1}, {"简体中文", 2}, {"日本語", 3}, {"한국어", 4}});

}  // namespace Quillon::Dunmere
