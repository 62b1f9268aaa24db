#include "game/data/GameSettingsDataHolder.h"

#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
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

namespace {

// A switch stored as 0 or 1; anything else (a damaged store) reads as `fallback`,
// said once per damaged value in `reported`.
bool StoredSwitch(const char* key, bool fallback, std::optional<int>& reported, const char* what) {
    // A text stored under the key reads as the default: the marker tells it from a number.
    constexpr int kNotANumber = std::numeric_limits<int>::min();
    if (!engine::PlayerPrefs::HasKey(key)) return fallback;
    const int stored = engine::PlayerPrefs::GetInt(key, kNotANumber);
    if (stored == 0 || stored == 1) return stored == 1;
    if (reported != stored) {
        reported = stored;
        const char* state = fallback ? "on" : "off";
        engine::Debug::LogError(
            stored == kNotANumber
                ? engine::Format("GameSettingsDataHolder: the stored \"{}\" is not a number; "
                                 "{} stays {}",
                                 key, what, state)
                : engine::Format("GameSettingsDataHolder: the stored \"{}\" {} is neither 0 nor "
                                 "1; {} stays {}",
                                 key, stored, what, state));
    }
    return fallback;
}

}  // namespace

bool GameSettingsDataHolder::JumpArc() const {
    return StoredSwitch(PrefsKeys::JumpArc, false, _reportedJumpArc, "the jump arc");
}

bool GameSettingsDataHolder::Ghost() const {
    // Nothing to race before the first completion; from then on the ghost is on
    // until the player turns it off.
    const bool completedOne = !engine::PlayerPrefs::Active().RunLevels().empty();
    return StoredSwitch(PrefsKeys::Ghost, completedOne, _reportedGhost, "the ghost");
}

void GameSettingsDataHolder::SetGhost(bool on) {
    engine::PlayerPrefs::SetInt(PrefsKeys::Ghost, on ? 1 : 0);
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
