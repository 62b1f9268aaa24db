#include "game/data/LevelDataHolder.h"

#include <array>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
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

namespace {

constexpr std::array<LevelRank, 4> kRanksFromTheTop = {LevelRank::S, LevelRank::A, LevelRank::B,
                                                       LevelRank::C};

bool FallsFromTheTop(const std::vector<int>& scores) {
    if (scores.size() != kRanksFromTheTop.size()) return false;
    for (size_t i = 1; i < scores.size(); ++i)
        if (scores[i] >= scores[i - 1]) return false;
    return true;
}

LevelRank RankFromTable(int score, const std::vector<int>& lowest) {
    for (size_t i = 0; i < kRanksFromTheTop.size(); ++i)
        if (score >= lowest[i]) return kRanksFromTheTop[i];
    return LevelRank::D;
}

}  // namespace

LevelRank LevelDataHolder::DefaultRankForScore(int score) {
    static const std::vector<int> kUsual = {100, 70, 40, 10};
    return RankFromTable(score, kUsual);
}

LevelRank LevelDataHolder::RankForScore(int score) const {
    if (RankScoreList.empty()) return DefaultRankForScore(score);
    if (!FallsFromTheTop(RankScoreList)) {
        engine::Debug::LogError(engine::Format(
            "LevelDataHolder '{}': RankScoreList needs four scores falling from S to C (found {} "
            "entries); the usual 100, 70, 40, 10 rank this level",
            SceneName, RankScoreList.size()));
        return DefaultRankForScore(score);
    }
    return RankFromTable(score, RankScoreList);
}

void LevelDataHolder::Reflect(engine::TypeBuilder<LevelDataHolder>& t) {
    t.Field("SceneName", &LevelDataHolder::SceneName);
    t.Field("StageObject", &LevelDataHolder::StageObject, engine::Required);
    t.Field("LevelSubtitledList", &LevelDataHolder::LevelSubtitledList, SystemLanguageCount,
            "one per language");
    t.Field("RankScoreList", &LevelDataHolder::RankScoreList);
}

ENGINE_REGISTER_ASSET(LevelDataHolder);
ENGINE_REGISTER_ENUM(LevelRank, {{"None", 0}, {"S", 1}, {"A", 2}, {"B", 3}, {"C", 4}, {"D", 5}});

}  // namespace Quillon::Dunmere
