/*
 * Plays whole levels through LevelFixture and checks what GameCore does at load, spawn, death,
 * goal, failure and retry. The tests pick a scene and a number of lives, let game time pass,
 * trigger a death or a goal, and read the outcome from the live objects, the menus, ScoreManager,
 * PlayerPrefs and the recorded usage events. The delays are part of what is checked: 2 s from
 * stage to player, 0.75 s from player to pause button, 1 s from a death or a goal to what follows
 * it. LifeCountRange alone does without the fixture and loads a scene it writes itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/UsageEvents.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/data/LevelDataHolder.h"
#include "game/level/FlagManager.h"
#include "game/level/GameCore.h"
#include "game/level/ScoreManager.h"
#include "game/level/TimeManager.h"
#include "game/player/PlayerInfoManager.h"
#include "game/player/PlayerMoveController.h"
#include "support/CaseName.h"
#include "support/LevelFixture.h"
#include "support/ScopedPrefs.h"
#include "support/TestContent.h"

using namespace Quillon::Dunmere;
using engine::PlayerPrefs;
using testing_support::LevelFixture;
using testing_support::LevelSetup;
using States = PlayerMoveController::States;

namespace {

// Times are read between frames, so a delay can be seen up to one step late; the extra 1e-4
// absorbs float rounding.
constexpr float kFrame = LevelFixture::kStep + 1e-4f;

// Joins each recorded event into "kind data". Expectations compare that text exactly, so the key
// order and spacing of the JSON count too.
std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const auto& e : engine::UsageEvents::Recorded()) out.push_back(e.kind + " " + e.data);
    return out;
}

class GameCoreTest : public ::testing::Test {
protected:
    // A base member, so it is built before the LevelFixture in a test's body and destroyed after
    // it; the level's whole life falls inside the scope.
    testing_support::ScopedPrefs prefs;
};

TEST_F(GameCoreTest, StageThenPlayerTwoSecondsLaterThenThePauseButton) {
    LevelFixture level;
    // -1 means not seen yet. A player that never comes leaves -1 here, and the difference below
    // then misses 2 s.
    float stage = -1, player = -1;
    for (int frame = 0; frame < 200; ++frame) {
        level.Rt().Frame(LevelFixture::kStep);
        if (stage < 0 && level.Core().CurrentStageObject()) stage = engine::Time::time();
        if (player < 0 && level.Core().CurrentPlayer()) player = engine::Time::time();
    }
    ASSERT_GE(stage, 0);
    EXPECT_NEAR(player - stage, 2.0f, kFrame);
    EXPECT_NEAR(level.Menus().TimeOf("CreatePauseButton") - player, 0.75f, kFrame);
    EXPECT_EQ(level.Menus().CountOf("CreatePauseButton"), 1);
    // The whole list is compared, so any further event during these frames fails the test as well.
    EXPECT_EQ(Events(), std::vector<std::string>{R"(level_start {"level":"R00"})"});
    EXPECT_EQ(level.Core().CurrentGameState(), GameCore::GameState::Playing);
    EXPECT_EQ(level.Core().CurrentPlayerLifeCount(), 3);
    engine::Vector3 p = level.Core().CurrentPlayer()->transform().position();
    EXPECT_NEAR(p.x, -4, 1e-3) << "at the spawn point";
}

// A scene to load and the LastPlayedLevel value expected before and after loading it.
struct MenuPageCase {
    const char* scene;
    int before;  // stored beforehand; -1 for none
    int after;
};

class LastPlayedLevelTest : public GameCoreTest,
                            public ::testing::WithParamInterface<MenuPageCase> {};

TEST_P(LastPlayedLevelTest, RecordsBelowFortyNameTheirMenuPage) {
    // Has to be stored before the fixture loads the scene, since loading is what may overwrite it.
    if (GetParam().before >= 0) PlayerPrefs::SetInt("LastPlayedLevel", GetParam().before);
    LevelFixture level({.scene = GetParam().scene});
    // Read without running a frame: the value is already written once the fixture is built. The
    // default of -1 tells a missing key from a page.
    EXPECT_EQ(PlayerPrefs::GetInt("LastPlayedLevel", -1), GetParam().after);
}

// The pages fit four records each, counted from 1: R03 gives 3 / 4 + 1 = 1, R04 gives 4 / 4 + 1 =
// 2 and R39 gives 39 / 4 + 1 = 10. R40 and a scene without a record leave the stored number as it
// was.
INSTANTIATE_TEST_SUITE_P(Records, LastPlayedLevelTest,
                         ::testing::Values(MenuPageCase{"R00", -1, 1}, MenuPageCase{"R03", 5, 1},
                                           MenuPageCase{"R04", -1, 2}, MenuPageCase{"R39", -1, 10},
                                           MenuPageCase{"R40", 7, 7}, MenuPageCase{"Stray", 3, 3}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(GameCoreTest, ASceneWithoutARecordSaysSoAndStillRuns) {
    // Declared ahead of the fixture so that messages logged while the scene loads are captured
    // too.
    engine::LogCapture log;
    LevelFixture level({.scene = "Stray"});
    // Longer than the 2 s a player normally takes to appear, so the spawn check below is not
    // early.
    level.Seconds(3);
    EXPECT_TRUE(log.Contains("No one can match"));
    EXPECT_TRUE(log.Contains(
        "GameCore: scene 'Stray' has no record in the level catalogue; it plays without a stage "
        "and keeps no progress"));
    EXPECT_EQ(Events().front(), R"(level_start {"level":"Stray"})");
    EXPECT_NE(level.Core().CurrentPlayer(), nullptr) << "the player still spawns";
    level.Core().PlayerAtGoal();
    // Just past the 1 s between the goal and the completed menu, which opens here even though no
    // rank is stored.
    level.Seconds(1.1f);
    EXPECT_FALSE(PlayerPrefs::HasKey("StrayRank"));
    EXPECT_TRUE(level.Find("GameCompletedMenu")->activeSelf());
}

// Such a scene has level data of its own but no place in the catalogue: it gets a stage and a
// player, while the rank, the unlock, the life bonus, the completed menu and the usage events are
// all left out at the goal.
TEST_F(GameCoreTest, ARecordOutsideTheCatalogueSpawnsItsStageButKeepsNoProgress) {
    PlayerPrefs::SetInt("LastPlayedLevel", 3);
    engine::LogCapture log;
    LevelFixture level({.scene = "Outside", .levelData = "assets/TestLevels/Outside.json"});
    level.IdlePlayer();
    EXPECT_NE(level.Core().CurrentStageObject(), nullptr) << "the record's stage";
    EXPECT_EQ(PlayerPrefs::GetInt("LastPlayedLevel", 0), 3) << "no menu page of its own";
    // A known score before the goal: with three lives the usual bonus would lift it to 100 + 3 *
    // 25 = 175.
    ScoreManager::Instance()->AddScore(100);
    level.Core().CurrentPlayerInfo()->PlayerAtGoal();
    EXPECT_EQ(level.Controller()->CurrentState(), States::Freeze);
    EXPECT_EQ(level.Core().CurrentGameState(), GameCore::GameState::End);
    EXPECT_EQ(level.Menus().CountOf("NotInteractable"), 1) << "no pausing past the goal";
    // Twice the usual 1 s wait, so a completed menu that was merely late would still be noticed.
    level.Seconds(2);
    EXPECT_FALSE(level.Find("GameCompletedMenu")->activeSelf()) << "its own scene ends it";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(ScoreManager::Instance()->Score(), 100) << "no life bonus";
    EXPECT_FALSE(PlayerPrefs::HasKey("OutsideRank"));
    // R00 is the name a not-found index of -1 would give if it were taken one further as the next
    // record.
    EXPECT_FALSE(PlayerPrefs::HasKey("R00IsLocked"));
    EXPECT_TRUE(Events().empty()) << "the scene records its own usage events";
    // The capture began before the load, so this covers the scene's entire run: playing outside
    // the catalogue is not an error.
    for (const engine::LogLine& line : log.lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(GameCoreTest, ADeathRespawnsAtTheSpawnPointOneSecondLaterForOneLife) {
    LevelFixture level({.spawnRotation = 30});
    int spawned = 0;
    // Added once the fixture exists and before the player does, so the first spawn is counted
    // along with the respawn.
    level.Core().SpawnPlayerAction.Add([&] { ++spawned; });
    level.IdlePlayer();
    level.Seconds(1);  // the pause button is there by now
    // A Ref turns false when its object is destroyed; a raw pointer kept across the death would
    // dangle.
    engine::Ref<engine::GameObject> first(level.Core().CurrentPlayer());
    level.KillPlayer();
    EXPECT_FALSE(first) << "the dead player is removed at once";
    EXPECT_FALSE(level.Menus().interactable);
    EXPECT_EQ(level.Core().CurrentPlayerLifeCount(), 3) << "the life goes at the respawn";
    const float death = engine::Time::time();
    // Polls for the new player, with 2 s as the limit, so that the moment it appears can be
    // measured.
    level.Until([&] { return level.Core().CurrentPlayer() != nullptr; }, 2);
    EXPECT_NEAR(engine::Time::time() - death, 1.0f, kFrame);
    EXPECT_EQ(level.Core().CurrentPlayerLifeCount(), 2);
    EXPECT_EQ(spawned, 2) << "the first spawn and the respawn";
    const engine::Transform& t = level.Core().CurrentPlayer()->transform();
    EXPECT_NEAR(t.position().x, -4, 1e-3);
    EXPECT_NEAR(t.eulerAngles().z, 30, 1e-3) << "with the spawn point's rotation";
    EXPECT_EQ(level.Controller()->CurrentState(), States::Spawn);
    level.Until([&] { return level.Menus().interactable; }, 2);
    // The 1 s to the respawn plus the same 0.75 s that the pause button waits after a first spawn.
    EXPECT_NEAR(engine::Time::time() - death, 1.75f, kFrame);
}

// The number of lives a level starts with. With 0 the first death already fails it; with 2 the
// third does.
struct FailCase {
    const char* name;
    int lives;
};

class FailureTest : public GameCoreTest, public ::testing::WithParamInterface<FailCase> {};

// Each life pays for one respawn, so the loop uses them all up and the death after it is the one
// that ends the level.
TEST_P(FailureTest, LivesPlusOneDeathsFailTheLevel) {
    LevelFixture level({.lives = GetParam().lives});
    for (int death = 0; death < GetParam().lives; ++death) {
        level.IdlePlayer();
        level.KillPlayer();
        // Half of the respawn delay: the state must stay Playing while no player exists.
        level.Seconds(0.5f);
        EXPECT_EQ(level.Core().CurrentGameState(), GameCore::GameState::Playing);
    }
    level.IdlePlayer();
    level.KillPlayer();
    EXPECT_EQ(level.Core().CurrentGameState(), GameCore::GameState::End);
    EXPECT_EQ(level.Core().CurrentPlayerLifeCount(), 0) << "no life is taken for the last death";
    EXPECT_EQ(Events().back(), R"(level_fail {"level":"R00"})");
    // Together with the 0.06 s below this brackets the 1 s delay: at 0.96 s the menu is closed and
    // time runs, at 1.02 s the menu is open and time stands still.
    level.Seconds(0.96f);
    EXPECT_FALSE(level.Find("GameFailedMenu")->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    level.Seconds(0.06f);
    EXPECT_TRUE(level.Find("GameFailedMenu")->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(level.Find("GameCompletedMenu")->activeSelf());
    EXPECT_EQ(level.Core().CurrentPlayer(), nullptr) << "no respawn after the failing death";
}

INSTANTIATE_TEST_SUITE_P(Lives, FailureTest,
                         ::testing::Values(FailCase{"NoLives", 0}, FailCase{"TwoLives", 2}),
                         testing_support::CaseName());

// One finished level. The score is 10 per orb plus 25 per life left, and ranks are stored as
// numbers from 1 for S to 5 for D, so a lower number is better.
struct CompletionCase {
    const char* name;
    int lives;
    int orbs;
    int storedRank;  // before; 0 for none
    int score;
    int rankAfter;
};

class CompletionTest : public GameCoreTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompletionTest, LifeBonusThenKeepBestRankAndTheNextRecordOpens) {
    const CompletionCase& c = GetParam();
    // Zero is not written, which leaves the key absent as it is before a level is first completed.
    if (c.storedRank) PlayerPrefs::SetInt("R00Rank", c.storedRank);
    LevelFixture level({.lives = c.lives});
    level.IdlePlayer();
    ScoreManager::Instance()->AddScore(10 * c.orbs);
    level.Core().CurrentPlayerInfo()->PlayerAtGoal();
    // Were it counted, the life bonus would be added twice: 105 would become 180 in the three-life
    // cases, and a second level_complete could be recorded.
    level.Core().PlayerAtGoal();  // a second goal contact changes nothing
    EXPECT_EQ(level.Controller()->CurrentState(), States::Freeze);
    EXPECT_EQ(level.Core().CurrentGameState(), GameCore::GameState::End);
    EXPECT_EQ(ScoreManager::Instance()->Score(), c.score);
    EXPECT_EQ(PlayerPrefs::GetInt("R00Rank", 0), c.rankAfter);
    // The default of 1 makes a missing key fail like a locked one: the unlock has to be written.
    // The line below checks that it reaches one record and no further.
    EXPECT_EQ(PlayerPrefs::GetInt("R01IsLocked", 1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("R02IsLocked"));
    EXPECT_FALSE(level.Menus().interactable);
    level.Seconds(1.02f);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(level.Find("GameCompletedMenu")->activeSelf());
    EXPECT_TRUE(level.Find("GameCompletedMenuBackground")->activeSelf());
    int completions = 0;
    // The comparison yields 0 or 1, so the sum counts exact matches.
    for (const std::string& e : Events()) completions += e == R"(level_complete {"level":"R00"})";
    EXPECT_EQ(completions, 1);
}

// 3 * 10 + 3 * 25 = 105 is an S, stored as 1; one orb alone makes 10, a C, stored as 4. A score of
// 0 is a D, which would be 5 and so does not replace the stored 2, while 105 does replace a stored
// 5.
INSTANTIATE_TEST_SUITE_P(Ranks, CompletionTest,
                         ::testing::Values(CompletionCase{"ThreeOrbsThreeLives", 3, 3, 0, 105, 1},
                                           CompletionCase{"OneOrbNoLives", 0, 1, 0, 10, 4},
                                           CompletionCase{"WorseKeepsTheStoredA", 0, 0, 2, 0, 2},
                                           CompletionCase{"BetterReplacesTheStoredD", 3, 3, 5, 105,
                                                          1}),
                         testing_support::CaseName());

TEST_F(GameCoreTest, ALevelWithMoreOrbsRanksByItsOwnScores) {
    LevelFixture level;
    // The lowest scores for S, A, B and C, from the top. Changing them after the load still
    // counts, because the rank is worked out at the goal. 40 for orbs plus 75 for lives is 115:
    // short of 125 but over 90, hence an A.
    level.Core().LevelData()->RankScoreList = {125, 90, 50, 25};
    level.IdlePlayer();
    ScoreManager::Instance()->AddScore(10 * 4);  // one of five orbs left behind
    level.Core().PlayerAtGoal();
    EXPECT_EQ(ScoreManager::Instance()->Score(), 115);
    EXPECT_EQ(PlayerPrefs::GetInt("R00Rank", 0), static_cast<int>(LevelRank::A))
        << "115 would be S by the usual table";
}

// R40 has no successor. Its 75 points lie between 70 and 100, so an A is stored as usual, and the
// unlock step must find nothing to open.
TEST_F(GameCoreTest, TheLastRecordStoresItsRankAndUnlocksNothing) {
    LevelFixture level({.scene = "R40"});
    level.IdlePlayer();
    level.Core().PlayerAtGoal();
    EXPECT_EQ(PlayerPrefs::GetInt("R40Rank", 0), static_cast<int>(LevelRank::A))
        << "75 points for three lives";
    // Every name from R00 to R40 is tried, so an unlock that wrapped round to the start or hit the
    // record itself would show up.
    for (int i = 0; i <= 40; ++i) {
        std::string name = (i < 10 ? "R0" : "R") + std::to_string(i);
        EXPECT_FALSE(PlayerPrefs::HasKey(name + "IsLocked")) << name;
    }
}

// Both outcomes are reported by the same player, goal first. The goal has ended the game, so the
// death removes the player but starts no respawn and costs no life.
TEST_F(GameCoreTest, ADeathAfterTheGoalBringsNoPlayerBack) {
    LevelFixture level;
    level.IdlePlayer();
    PlayerInfoManager* info = level.Core().CurrentPlayerInfo();
    info->PlayerAtGoal();
    info->PlayerDead();
    // Covers the 1 s a respawn would take as well as the 1 s to the menu.
    level.Seconds(2);
    EXPECT_EQ(level.Core().CurrentPlayer(), nullptr);
    EXPECT_EQ(level.Core().CurrentPlayerLifeCount(), 3);
    EXPECT_TRUE(level.Find("GameCompletedMenu")->activeSelf());
}

// Dirties all that an attempt can change, with a flag, a score and every life spent, then retries
// from the failed menu and checks that each is back at its start.
TEST_F(GameCoreTest, RetryStartsTheAttemptAgainWithoutAnotherLevelStart) {
    LevelFixture level;
    level.IdlePlayer();
    level.Seconds(1);
    level.Flags().SetFlag();
    ScoreManager::Instance()->AddScore(20);
    // Three lives mean four deaths: this one and the next two are followed by a respawn, the
    // fourth opens the menu that stops time.
    level.KillPlayer();
    level.Seconds(2);
    level.IdlePlayer();
    level.KillPlayer();
    level.Seconds(2);
    level.IdlePlayer();
    level.KillPlayer();
    level.Seconds(2);
    level.IdlePlayer();
    level.KillPlayer();  // no lives left
    level.Seconds(1.1f);
    ASSERT_EQ(engine::Time::timeScale(), 0);
    // Held as a Ref to prove that the old stage is really destroyed and not just replaced as the
    // current one.
    engine::Ref<engine::GameObject> oldStage(level.Core().CurrentStageObject());

    level.Core().RetryTheGame();
    // The failed menu left the time scale at 0. The clock has to run again before the 2 s to the
    // new player can pass.
    TimeManager::Instance()->RecoverTimeScale();
    EXPECT_FALSE(oldStage);
    ASSERT_NE(level.Core().CurrentStageObject(), nullptr) << "a new stage at once";
    EXPECT_EQ(level.Core().CurrentPlayer(), nullptr);
    EXPECT_EQ(level.Menus().CountOf("ClearPauseButton"), 1);
    EXPECT_EQ(ScoreManager::Instance()->Score(), 0);
    EXPECT_EQ(level.Flags().FlagCount(), 2);
    EXPECT_FALSE(level.Flags().Flagging());
    EXPECT_EQ(level.CountObjects("FlagMarker"), 0);
    EXPECT_EQ(level.Core().CurrentGameState(), GameCore::GameState::Playing);
    EXPECT_EQ(level.Core().CurrentPlayerLifeCount(), 3);
    const float retried = engine::Time::time();
    level.Until([&] { return level.Core().CurrentPlayer() != nullptr; }, 3);
    EXPECT_NEAR(engine::Time::time() - retried, 2.0f, kFrame);
    EXPECT_NEAR(level.Core().CurrentPlayer()->transform().position().x, -4, 1e-3)
        << "from the spawn point, the flag is gone";
    int starts = 0;
    // rfind with position 0 matches at the very start only, so this counts events of the kind
    // level_start, whatever their data.
    for (const std::string& e : Events()) starts += e.rfind("level_start", 0) == 0;
    EXPECT_EQ(starts, 1);
}

// Here the player runs into the deadly wall by itself, where the other tests report the death
// directly.
TEST_F(GameCoreTest, ARealDeathColliderEndsARunAndTheLevelRespawns) {
    LevelFixture level;
    level.IdlePlayer();
    engine::Ref<engine::GameObject> first(level.Core().CurrentPlayer());
    level.Tap();
    // Until gives a negative result if the condition is not met within the 5 s.
    EXPECT_GE(level.Until([&] { return !first; }, 5), 0) << "the run reached the deadly wall";
    int deaths = 0;
    // One crash must be reported once, even if the player touches the collider for more than a
    // frame.
    for (const std::string& e : Events()) deaths += e.find(R"("name":"PlayerDead")") != e.npos;
    EXPECT_EQ(deaths, 1);
    level.Seconds(1.02f);
    EXPECT_NE(level.Core().CurrentPlayer(), nullptr);
    EXPECT_EQ(level.Core().CurrentPlayerLifeCount(), 2);
}

// The goal's bonus multiplies the lives left, and the HUD shows two digits: a
// life count past that is refused where it is written, not overflowed at the goal.
struct LifeCountCase {
    std::string name;
    // Raw JSON text and not a number, so that forms such as 1e9 reach the loader just as a content
    // author would write them.
    std::string value;
    bool loads;
};

class LifeCountRange : public ::testing::TestWithParam<LifeCountCase> {};

// Builds a small project holding one GameCore and loads it. A count in range loads; any other must
// fail the load with a single error that points at the field.
TEST_P(LifeCountRange, IsCheckedWhereItIsWritten) {
    testing_support::TempContent content("life-count");
    content.Write("project.json", R"({"scenes": ["Lives"]})");
    content.Write("scenes/Lives.json",
                  R"({"objects": [{"name": "Core", "components": [{"type": "GameCore",
                      "_playerLifeCount": )" +
                      GetParam().value + "}]}]}");
    // The refused values log errors on purpose; they are kept off the console.
    engine::Debug::SetConsoleEcho(false);
    engine::LogCapture quiet;
    engine::Runtime rt({.contentRoot = content.Root()});
    std::vector<engine::ContentError> errors;
    EXPECT_EQ(rt.LoadSceneNow("Lives", &errors), GetParam().loads);
    if (!GetParam().loads) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].path, "/objects/0/components/0/_playerLifeCount");
        EXPECT_NE(errors[0].message.find("expected an integer from 0 to 99"), std::string::npos)
            << errors[0].message;
    }
}

// Both ends of the range and their neighbours outside it. A billion lives at 25 points each would
// be 25,000,000,000, far past what a 32-bit int holds.
INSTANTIATE_TEST_SUITE_P(Values, LifeCountRange,
                         ::testing::Values(LifeCountCase{"None", "0", true},
                                           LifeCountCase{"TwoDigits", "99", true},
                                           LifeCountCase{"ThreeDigits", "100", false},
                                           LifeCountCase{"ABillion", "1e9", false},
                                           LifeCountCase{"Negative", "-1", false}),
                         testing_support::CaseName());

}  // namespace
