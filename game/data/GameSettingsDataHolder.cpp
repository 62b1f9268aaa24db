#include "game/data/GameSettingsDataHolder.h"

#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/data/PrefsKeys.h"

namespace Quillon::Dunmere {

SystemLanguage GameSettingsDataHolder::Language() const {
    return static_cast<SystemLanguage>(engine::PlayerPrefs::GetInt(PrefsKeys::SystemLanguage, 0));
}

void GameSettingsDataHolder::SetLanguage(SystemLanguage language) {
    engine::PlayerPrefs::SetInt(PrefsKeys::SystemLanguage, static_cast<int>(language));
}

bool GameSettingsDataHolder::JumpArc() const {
    // A text stored under the key reads as the default: the marker tells it from a number.
    constexpr int kNotANumber = std::numeric_limits<int>::min();
    if (!engine::PlayerPrefs::HasKey(PrefsKeys::JumpArc)) return false;
    const int stored = engine::PlayerPrefs::GetInt(PrefsKeys::JumpArc, kNotANumber);
    if (stored == 0 || stored == 1) return stored == 1;
    if (_reportedJumpArc != stored) {
        _reportedJumpArc = stored;
        engine::Debug::LogError(
            stored == kNotANumber
                ? engine::Format("GameSettingsDataHolder: the stored \"{}\" is not a number; "
                                 "the jump arc stays off",
                                 PrefsKeys::JumpArc)
                : engine::Format("GameSettingsDataHolder: the stored \"{}\" {} is neither 0 nor "
                                 "1; the jump arc stays off",
                                 PrefsKeys::JumpArc, stored));
    }
    return false;
}

void GameSettingsDataHolder::SetJumpArc(bool on) {
    engine::PlayerPrefs::SetInt(PrefsKeys::JumpArc, on ? 1 : 0);
}

void GameSettingsDataHolder::Reflect(engine::TypeBuilder<GameSettingsDataHolder>&) {}

ENGINE_REGISTER_ASSET(GameSettingsDataHolder);
ENGINE_REGISTER_ENUM(
    SystemLanguage,
    {{"English", 0}, {"繁體中文", 1}, {"简体中文", 2}, {"日本語", 3}, {"한국어", 4}});

}  // namespace Quillon::Dunmere
