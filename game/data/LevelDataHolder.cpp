/*
 * Keeps a level's lock state and best rank in PlayerPrefs under its scene name plus a suffix, and
 * turns scores into ranks through a table of four lowest scores. The member score queries first
 * ask RankTable, which picks the record's own list or the usual one; the static ones go straight
 * to the usual table. Both kinds share the same two lookup helpers.
 */
#include "game/data/LevelDataHolder.h"

#include <array>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/data/PrefsKeys.h"
#include "game/data/SystemLanguage.h"
#include "game/data/TextTable.h"

namespace Quillon::Dunmere {

bool LevelDataHolder::IsLocked() const {
    // The default of 1 keeps a level locked until a 0 is stored for it; a stored value other than
    // 1 reads as open.
    return engine::PlayerPrefs::GetInt(SceneName + PrefsKeys::IsLockedSuffix, 1) == 1;
}

void LevelDataHolder::SetIsLocked(bool locked) {
    engine::PlayerPrefs::SetInt(SceneName + PrefsKeys::IsLockedSuffix, locked ? 1 : 0);
}

LevelRank LevelDataHolder::Rank() const {
    const int stored = engine::PlayerPrefs::GetInt(SceneName + PrefsKeys::RankSuffix, 0);
    if (stored >= static_cast<int>(LevelRank::None) && stored <= static_cast<int>(LevelRank::D))
        return static_cast<LevelRank>(stored);
    // The card and the preview both ask; one line says it.
    if (!_reportedDamagedRank) {
        _reportedDamagedRank = true;
        engine::Debug::LogError(
            engine::Format("LevelDataHolder '{}': the stored rank {} is no rank; it reads as none",
                           SceneName, stored));
    }
    return LevelRank::None;
}

void LevelDataHolder::SetRank(LevelRank rank) {
    // Read through Rank() so that a damaged value counts as 0 and an earned rank can replace it.
    // With B (3) stored, A (2) is written and C (4) is not.
    const int old = static_cast<int>(Rank());
    const int value = static_cast<int>(rank);
    if (old == 0 || value < old)
        engine::PlayerPrefs::SetInt(SceneName + PrefsKeys::RankSuffix, value);
}

namespace {

constexpr std::array<LevelRank, 4> kRanksFromTheTop = {LevelRank::S, LevelRank::A, LevelRank::B,
                                                       LevelRank::C};

// The fall must be strict: with two equal scores the lower of the two ranks could never be earned.
// {100, 70, 70, 10} fails at i = 2.
bool FallsFromTheTop(const std::vector<int>& scores) {
    if (scores.size() != kRanksFromTheTop.size()) return false;
    for (size_t i = 1; i < scores.size(); ++i)
        if (scores[i] >= scores[i - 1]) return false;
    return true;
}

const std::vector<int>& UsualTable() {
    static const std::vector<int> kUsual = {100, 70, 40, 10};
    return kUsual;
}

// Scores are tried from S down, so the first one reached gives the best rank: in the usual table
// 85 misses 100, reaches 70 and earns A, while 9 reaches none and falls to D.
LevelRank RankFromTable(int score, const std::vector<int>& lowest) {
    for (size_t i = 0; i < kRanksFromTheTop.size(); ++i)
        if (score >= lowest[i]) return kRanksFromTheTop[i];
    return LevelRank::D;
}

// D is what is left below C, and None is no rank: neither has a bar.
int LowestFromTable(LevelRank rank, const std::vector<int>& lowest) {
    for (size_t i = 0; i < kRanksFromTheTop.size(); ++i)
        if (rank == kRanksFromTheTop[i]) return lowest[i];
    return 0;
}

}  // namespace

const std::vector<int>& LevelDataHolder::RankTable() const {
    // An empty list is a valid choice and stays silent; a malformed one is logged on each call, as
    // nothing here remembers the report.
    if (RankScoreList.empty()) return UsualTable();
    if (!FallsFromTheTop(RankScoreList)) {
        engine::Debug::LogError(engine::Format(
            "LevelDataHolder '{}': RankScoreList needs four scores falling from S to C (found {} "
            "entries); the usual 100, 70, 40, 10 rank this level",
            SceneName, RankScoreList.size()));
        return UsualTable();
    }
    return RankScoreList;
}

LevelRank LevelDataHolder::DefaultRankForScore(int score) {
    return RankFromTable(score, UsualTable());
}

int LevelDataHolder::DefaultLowestScoreOf(LevelRank rank) {
    return LowestFromTable(rank, UsualTable());
}

LevelRank LevelDataHolder::RankForScore(int score) const {
    return RankFromTable(score, RankTable());
}

int LevelDataHolder::LowestScoreOf(LevelRank rank) const {
    return LowestFromTable(rank, RankTable());
}

void LevelDataHolder::Reflect(engine::TypeBuilder<LevelDataHolder>& t) {
    t.Field("SceneName", &LevelDataHolder::SceneName);
    t.Field("StageObject", &LevelDataHolder::StageObject, engine::Required);
    t.Field("LevelSubtitledKey", &LevelDataHolder::LevelSubtitledKey, &TextTable::CheckKey);
    t.Field("LevelSubtitledList", &LevelDataHolder::LevelSubtitledList, SystemLanguageCount,
            "one per language");
    t.Field("RankScoreList", &LevelDataHolder::RankScoreList);
}

ENGINE_REGISTER_ASSET(LevelDataHolder);
// These numbers repeat the enum's values by hand, so a change to LevelRank has to be made here
// too.
ENGINE_REGISTER_ENUM(LevelRank, {{"None", 0}, {"S", 1}, {"A", 2}, {"B", 3}, {"C", 4}, {"D", 5}});

}  // namespace Quillon::Dunmere
