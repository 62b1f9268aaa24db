/*
 * Checks the per-level records and the settings that the game keeps in the stored preferences,
 * along with the catalogue that finds a record by its scene name. A record builds its preference
 * keys from SceneName, so the name must be set before a lock or rank is read or written. Ranks run
 * two ways: a score is turned into a rank through the record's score table, and a finished level's
 * rank is stored only when it betters the one kept. Damaged values and tables are replaced by
 * defaults and reported in the log, which the tests count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/data/EndingCore.h"
#include "game/data/GameSettingsDataHolder.h"
#include "game/data/LevelDataHolder.h"
#include "game/data/LevelDataHolderList.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/ScopedPrefs.h"
#include "support/TestContent.h"

using namespace Quillon::Dunmere;
using engine::PlayerPrefs;

namespace {

class LevelDataTest : public ::testing::Test {
protected:
    LevelDataHolder record;
    testing_support::ScopedPrefs prefs;
    // The name is the prefix of the record's keys, which gives L01S02IsLocked and L01S02Rank.
    void SetUp() override { record.SceneName = "L01S02"; }
};

TEST_F(LevelDataTest, UntouchedLevelIsLockedWithoutRank) {
    // Nothing is stored yet, so a missing key must count as locked.
    EXPECT_TRUE(record.IsLocked());
    EXPECT_EQ(record.Rank(), LevelRank::None);
}

TEST_F(LevelDataTest, LockedExactlyWhenTheStoredValueIsOne) {
    record.SetIsLocked(false);
    EXPECT_EQ(PlayerPrefs::GetInt("L01S02IsLocked", -1), 0);
    EXPECT_FALSE(record.IsLocked());
    PlayerPrefs::SetInt("L01S02IsLocked", 2);
    EXPECT_FALSE(record.IsLocked()) << "any value but 1 is playable";
    record.SetIsLocked(true);
    EXPECT_TRUE(record.IsLocked());
}

// Ranks are stored as numbers: 0 is None, then S is 1, A 2, B 3, C 4 and D 5. A smaller number is
// better, except that 0 gives way to any of the five.
struct RankWrite {
    const char* name;
    int stored;  // -1: key missing
    LevelRank written;
    LevelRank kept;
};

class RankWriteTest : public LevelDataTest, public ::testing::WithParamInterface<RankWrite> {};

TEST_P(RankWriteTest, KeepsTheBest) {
    // -1 leaves the key out altogether, which is a different case from a stored 0.
    if (GetParam().stored >= 0) PlayerPrefs::SetInt("L01S02Rank", GetParam().stored);
    record.SetRank(GetParam().written);
    EXPECT_EQ(record.Rank(), GetParam().kept);
}

// In the first case A (2) is stored and B (3) is written, so 2 stays. In the third a plain
// comparison would keep 0 over D (5), yet D must be stored.
INSTANTIATE_TEST_SUITE_P(
    KeepBest, RankWriteTest,
    ::testing::Values(RankWrite{"BOverAKeepsA", 2, LevelRank::B, LevelRank::A},
                      RankWrite{"SOverDStoresS", 5, LevelRank::S, LevelRank::S},
                      RankWrite{"DOverNone", 0, LevelRank::D, LevelRank::D},
                      RankWrite{"COverAMissingKey", -1, LevelRank::C, LevelRank::C},
                      RankWrite{"EqualIsUnchanged", 3, LevelRank::B, LevelRank::B}),
    testing_support::CaseName());

// Whatever a damaged store holds, it shows as no rank (said once) and the
// next finish stores its rank over it.
TEST_F(LevelDataTest, ADamagedStoredRankReadsAsNoneOnceAndGivesWayToTheNextRank) {
    // 6 is one past D, 9 is well past it and -3 lies below None. As smaller numbers are better, -3
    // would beat every real rank if it were not treated as none.
    for (int damaged : {9, 6, -3}) {
        SCOPED_TRACE(damaged);
        // A new record and a new log on each pass, so the error said once per record is expected,
        // and counted, again for each damaged value.
        LevelDataHolder level;
        level.SceneName = "L01S02";
        PlayerPrefs::SetInt("L01S02Rank", damaged);
        engine::LogCapture log;
        EXPECT_EQ(level.Rank(), LevelRank::None);
        EXPECT_EQ(level.Rank(), LevelRank::None);
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_EQ(testing_support::ErrorsMentioning(
                      log, "the stored rank " + std::to_string(damaged) + " is no rank"),
                  1);
        level.SetRank(LevelRank::C);
        EXPECT_EQ(PlayerPrefs::GetInt("L01S02Rank", -1), 4);
    }
}

// `lowest` holds the lowest scores for S, A, B and C in that order, falling; a score under the
// last one is D.
struct RankScoreCase {
    const char* name;
    std::vector<int> lowest;  // the record's RankScoreList
    int score;
    LevelRank rank;
    int errors;
};

class RankScoreTest : public ::testing::TestWithParam<RankScoreCase> {};

TEST_P(RankScoreTest, TheRecordsScoresRankItsLevel) {
    const RankScoreCase& c = GetParam();
    engine::LogCapture log;
    LevelDataHolder five;
    five.SceneName = "L04S01";
    five.RankScoreList = c.lowest;
    EXPECT_EQ(five.RankForScore(c.score), c.rank);
    EXPECT_EQ(log.ErrorCount(), c.errors);
    // Any line logged must name both the level and the field, so that whoever edits the content
    // can find the faulty table.
    for (const engine::LogLine& line : log.lines())
        EXPECT_NE(line.text.find("'L04S01': RankScoreList"), std::string::npos) << line.text;
}

// Five orbs and three lives make 125: four orbs without a death is not S.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, RankScoreTest,
    ::testing::Values(RankScoreCase{"EveryOrbNoDeathIsS", {125, 90, 50, 25}, 125, LevelRank::S, 0},
                      RankScoreCase{"OneOrbMissedIsA", {125, 90, 50, 25}, 115, LevelRank::A, 0},
                      RankScoreCase{"EveryOrbOneDeathIsA", {125, 90, 50, 25}, 100, LevelRank::A, 0},
                      RankScoreCase{"JustUnderAIsB", {125, 90, 50, 25}, 89, LevelRank::B, 0},
                      RankScoreCase{"LowestOfCIsC", {125, 90, 50, 25}, 25, LevelRank::C, 0},
                      RankScoreCase{"UnderCIsD", {125, 90, 50, 25}, 24, LevelRank::D, 0},
                      RankScoreCase{"EmptyKeepsTheUsualTable", {}, 100, LevelRank::S, 0},
                      RankScoreCase{"TooShortIsReportedAndUsual", {125, 90}, 100, LevelRank::S, 1},
                      RankScoreCase{
                          "RisingIsReportedAndUsual", {25, 50, 90, 125}, 69, LevelRank::B, 1}),
    testing_support::CaseName());

// The bar the completed menu names for a rank is the score that earns it:
// one point less earns the rank below.
TEST(LevelRankBarTest, EachRanksLowestScoreEarnsItAndOneLessDoesNot) {
    // An empty table, a valid one of its own and one that is too short; the first and the last
    // both fall back to the usual scores.
    const std::vector<std::vector<int>> tables = {{}, {115, 80, 57, 25}, {125, 90}};
    for (const auto& table : tables) {
        LevelDataHolder level;
        level.SceneName = "L01S01";
        level.RankScoreList = table;
        engine::LogCapture log;
        for (LevelRank rank : {LevelRank::S, LevelRank::A, LevelRank::B, LevelRank::C}) {
            const int bar = level.LowestScoreOf(rank);
            // The next number is the next worse rank, which works for S to C because D follows C.
            // With the second table, 115 earns S and 114 earns A.
            const auto below = static_cast<LevelRank>(static_cast<int>(rank) + 1);
            EXPECT_EQ(level.RankForScore(bar), rank) << RankLetter(rank) << " at " << bar;
            EXPECT_EQ(level.RankForScore(bar - 1), below) << RankLetter(rank) << " at " << bar;
        }
        // D and None have no score to reach, so their bar is 0.
        EXPECT_EQ(level.LowestScoreOf(LevelRank::D), 0);
        EXPECT_EQ(level.LowestScoreOf(LevelRank::None), 0);
        // Compares two yes-or-no answers: errors must appear for the two-entry table and must be
        // absent for the others.
        EXPECT_EQ(log.ErrorCount() > 0, table.size() == 2) << "only the short table is reported";
    }
    LevelDataHolder usual;
    EXPECT_EQ(usual.LowestScoreOf(LevelRank::S),
              LevelDataHolder::DefaultLowestScoreOf(LevelRank::S));
    EXPECT_EQ(LevelDataHolder::DefaultLowestScoreOf(LevelRank::A), 70);
}

// The second and third records share a name, so the lookup must return the earlier one, while
// IndexOf tells them apart by address and gives 2 for the last. The two errors are the failed
// lookup and index 3, one past the end.
TEST(LevelDataHolderListTest, LookupReturnsTheFirstExactMatchOrLogs) {
    testing_support::ScopedPrefs prefs;
    engine::Runtime rt;
    LevelDataHolder a, b, c;
    a.SceneName = "L01S01";
    b.SceneName = "L01S02";
    c.SceneName = "L01S02";
    LevelDataHolderList list;
    list.LevelDataList = {&a, &b, &c};
    EXPECT_EQ(list.GetLevelData("L01S02"), &b);
    EXPECT_EQ(list.IndexOf(&c), 2);
    engine::LogCapture log;
    EXPECT_EQ(list.GetLevelData("l01s01"), nullptr) << "case-sensitive";
    EXPECT_TRUE(log.Contains("No one can match"));
    EXPECT_EQ(list.At(3), nullptr);
    EXPECT_EQ(log.ErrorCount(), 2);
}

// Follows the whole chain of references: the list names a record's file, and the record names a
// stage template. A break at either step shows up as a null record or an empty StageObject.
TEST(LevelDataHolderListTest, CatalogueLoadsFromContentWithItsRecords) {
    testing_support::TempContent content("catalogue");
    content.Write("project.json", "{}");
    content.Write("templates/Stage.json", R"({"name": "Stage"})");
    content.Write(
        "assets/LevelData/L01S01.json",
        R"({"type": "LevelDataHolder", "SceneName": "L01S01", "StageObject": {"template": "templates/Stage.json"},
                      "LevelSubtitledList": ["Start", "起點", "起点", "スタート", "시작"]})");
    content.Write(
        "resources/DatasheetAsset/LevelData/LevelDataList.json",
        R"({"type": "LevelDataHolderList", "LevelDataList": [{"asset": "assets/LevelData/L01S01.json"}]})");
    engine::Runtime rt({.contentRoot = content.Root()});
    // The path is given without the resources folder and without the .json ending of the file
    // written above.
    auto* list =
        engine::Resources::Load<LevelDataHolderList>("DatasheetAsset/LevelData/LevelDataList");
    ASSERT_NE(list, nullptr);
    LevelDataHolder* record = list->GetLevelData("L01S01");
    ASSERT_NE(record, nullptr);
    // Index 3 is the fourth subtitle; the comparison also shows that text outside ASCII comes
    // through the load unchanged.
    EXPECT_EQ(record->LevelSubtitledList.at(3), "スタート");
    EXPECT_TRUE(record->StageObject);
}

TEST(GameSettingsTest, LanguageReadsTheStoredValueAsItIs) {
    testing_support::ScopedPrefs prefs;
    GameSettingsDataHolder settings;
    EXPECT_EQ(settings.Language(), SystemLanguage::English) << "before any choice";
    // The English default is only returned, not stored, so a later check can still tell that no
    // choice was made.
    EXPECT_FALSE(PlayerPrefs::HasKey("SystemLanguage"));
    settings.SetLanguage(SystemLanguage::日本語);
    EXPECT_EQ(PlayerPrefs::GetInt("SystemLanguage"), 3);
    PlayerPrefs::SetInt("SystemLanguage", 7);
    EXPECT_EQ(static_cast<int>(settings.Language()), 7)
        << "out-of-range values pass through unchanged";
}

TEST(EndingCoreTest, MarksTheGameEnded) {
    testing_support::ScopedPrefs prefs;
    engine::Runtime rt;
    rt.CreateEmptyScene("Ending");
    auto* ending = rt.CreateGameObject("Ending")->AddComponent<EndingCore>();
    EXPECT_EQ(PlayerPrefs::GetInt("GameEnded"), 0);
    // The operation is called by its name through the type info, as content would refer to it, so
    // renaming it breaks this test. Creating the component alone must leave GameEnded at 0.
    EXPECT_TRUE(
        ending->GetTypeInfo()->CallOperation(*ending, "SetGameEnded", engine::Argument::None()));
    EXPECT_EQ(PlayerPrefs::GetInt("GameEnded"), 1);
}

}  // namespace
