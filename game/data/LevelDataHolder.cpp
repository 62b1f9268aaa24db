#include "game/data/LevelDataHolder.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/data/PrefsKeys.h"
#include "game/data/SystemLanguage.h"

namespace Quillon::Dunmere {

bool LevelDataHolder::IsLocked() const {
    return engine::PlayerPrefs::GetInt(SceneName + PrefsKeys::IsLockedSuffix, 1) == 1;
}

void LevelDataHolder::SetIsLocked(bool locked) {
    engine::PlayerPrefs::SetInt(SceneName + PrefsKeys::IsLockedSuffix, locked ? 1 : 0);
}

LevelRank LevelDataHolder::Rank() const {
    return static_cast<LevelRank>(
        engine::PlayerPrefs::GetInt(SceneName + PrefsKeys::RankSuffix, 0));
}

void LevelDataHolder::SetRank(LevelRank rank) {
    const std::string key = SceneName + PrefsKeys::RankSuffix;
    int old = engine::PlayerPrefs::GetInt(key, 0);
    int value = static_cast<int>(rank);
    if (old == 0 || value < old) engine::PlayerPrefs::SetInt(key, value);
}

void LevelDataHolder::Reflect(engine::TypeBuilder<LevelDataHolder>& t) {
    t.Field("SceneName", &LevelDataHolder::SceneName);
    t.Field("StageObject", &LevelDataHolder::StageObject);
    t.Field("LevelSubtitledList", &LevelDataHolder::LevelSubtitledList, SystemLanguageCount,
            "one per language");
}

ENGINE_REGISTER_ASSET(LevelDataHolder);
ENGINE_REGISTER_ENUM(LevelRank, {{"None", 0}, {"S", 1}, {"A", 2}, {"B", 3}, {"C", 4}, {"D", 5}});

}  // namespace Quillon::Dunmere
