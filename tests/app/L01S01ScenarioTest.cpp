#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/RunBinary.h"
#include "support/ShippedScenario.h"
#include "support/TestContent.h"

using nlohmann::json;

namespace {

// Plays a shipped scenario file, with stored preferences laid over its own.
json Play(const std::string& file, const json& prefs = json::object(),
          const std::vector<std::string>& watch = {}) {
    return testing_support::PlayShippedScenario(file, prefs, watch);
}

std::vector<std::string> Events(const json& report) {
    std::vector<std::string> out;
    for (auto& e : report["events"])
        out.push_back(e["kind"].get<std::string>() + " " + e["data"].dump());
    return out;
}

// A charge dragged up and to the right and let go at (640, 1000): the flag menu opens
// there, and a tap on its flag button, where it now stands, plants the flag at the runner
// (the scenario docs/Flag.png is played from in a window).
TEST(L01S01Scenario, ADraggedChargeOpensTheFlagMenuAtTheFingerAndItsButtonPlantsAFlag) {
    json r = Play("L01S01_PlantAFlag.json");
    ASSERT_FALSE(r["watch"]["FlagMarker"].is_null()) << "the flag was planted";
    EXPECT_EQ(r["watch"]["FlagMarker"]["position"], r["watch"]["Player"]["position"]);
    EXPECT_TRUE(r["watch"]["FlagMenu"]["active"]) << "the runner still rests, the menu stays";
    bool used = false;
    for (auto& e : r["events"]) used |= e["data"].dump().find("UseFlag") != std::string::npos;
    EXPECT_TRUE(used);
    testing_support::ExpectNoErrorLines(r);
}

TEST(L01S01Scenario, FromSpawnToTheGoalWithPointerInputAlone) {
    json r = Play("L01S01_ToTheGoal.json");
    EXPECT_EQ(Events(r), (std::vector<std::string>{R"(level_start {"level":"L01S01"})",
                                                   R"(level_complete {"level":"L01S01"})"}));
    EXPECT_EQ(r["prefs"]["L01S01Rank"], 1) << "four orbs and three lives: 115 points, S";
    EXPECT_EQ(r["prefs"]["L01S02IsLocked"], 0) << "the next record opens";
    EXPECT_EQ(r["prefs"]["LastPlayedLevel"], 1);
    EXPECT_TRUE(r["watch"]["CompletedMenu"]["active"]);
    EXPECT_TRUE(r["watch"]["CompletedMenuBackground"]["active"]);
    EXPECT_FALSE(r["watch"]["FailedMenu"]["active"]);
    EXPECT_TRUE(r["watch"]["Goal"].is_null()) << "the goal went when it was touched";
    EXPECT_GT(r["watch"]["Player"]["position"][1].get<double>(), 11.0) << "frozen at the goal";
    testing_support::ExpectNoErrorLines(r);
}

// A completed level is in the copy a damaged save falls back to, not only in the save.
TEST(L01S01Scenario, TheCompletedLevelReachesTheLastGoodCopy) {
    const std::filesystem::path dir = testing_support::FreshDir("l01s01-last-good");
    const std::string prefs = (dir / "prefs.db").string();
    ASSERT_EQ(testing_support::RunScenario(std::filesystem::path(DUNMERE_TEST_DATA).parent_path() /
                                               "scenarios" / "L01S01_ToTheGoal.json",
                                           dir / "r.json", {"--prefs", prefs}),
              0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((prefs + ".last-good").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    std::map<std::string, int> saved;
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE type = 1", -1, &stmt, nullptr),
        SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        saved[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
            sqlite3_column_int(stmt, 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(saved["L01S01Rank"], 1);
    EXPECT_EQ(saved["L01S02IsLocked"], 0);
}

// The same timings as the pointer run, played by a key and by the pad's south button.
struct FingerKeyRun {
    const char* name;
    const char* file;
};

class L01S01FingerKeys : public testing::TestWithParam<FingerKeyRun> {};

TEST_P(L01S01FingerKeys, ReachTheGoalLikeThePointer) {
    json pointer = Play("L01S01_ToTheGoal.json");
    json keys = Play(GetParam().file);
    EXPECT_EQ(Events(keys), Events(pointer));
    EXPECT_EQ(keys["prefs"], pointer["prefs"]);
    EXPECT_EQ(keys["watch"], pointer["watch"]) << "the same path, frame for frame";
    testing_support::ExpectNoErrorLines(keys);
}

INSTANTIATE_TEST_SUITE_P(Files, L01S01FingerKeys,
                         testing::Values(FingerKeyRun{"Space", "L01S01_SpaceAlone.json"},
                                         FingerKeyRun{"GamepadSouth", "L01S01_GamepadAlone.json"}),
                         testing_support::CaseName{});

// The completed menu without a pointer: the focus starts on Next Level, the
// d-pad moves it down to Quit, and the south button presses what it rests on.
TEST(L01S01Scenario, TheCompletedMenuAnswersTheKeyboardAndThePad) {
    json next = Play("L01S01_KeyboardToNextLevel.json");
    EXPECT_EQ(next["requested"], "L01S02") << "Return pressed the focused Next Level";
    testing_support::ExpectNoErrorLines(next);
    json quit = Play("L01S01_GamepadToMainMenu.json");
    EXPECT_EQ(quit["requested"], "MainMenu") << "down twice from Next Level reaches Quit";
    EXPECT_EQ(quit["prefs"]["L01S01Rank"], 1) << "the pad alone played the same run";
    testing_support::ExpectNoErrorLines(quit);
}

TEST(L01S01Scenario, ADeathOnTheSpikesRespawnsAndStillReachesTheGoal) {
    json r = Play("L01S01_DeathThenGoal.json");
    EXPECT_EQ(Events(r), (std::vector<std::string>{R"(level_start {"level":"L01S01"})",
                                                   R"(custom {"name":"PlayerDead"})",
                                                   R"(level_complete {"level":"L01S01"})"}));
    EXPECT_EQ(r["prefs"]["L01S01Rank"], 2) << "four orbs and two lives: 90 points, A";
    EXPECT_EQ(r["prefs"]["L01S02IsLocked"], 0);
    EXPECT_TRUE(r["watch"]["CompletedMenu"]["active"]);
    testing_support::ExpectNoErrorLines(r);
}

TEST(L01S01Scenario, AWorseRunKeepsTheBestRankAndTheMenuPage) {
    json r = Play("L01S01_DeathThenGoal.json", {{"L01S01Rank", 1}, {"LastPlayedLevel", 3}});
    EXPECT_EQ(r["prefs"]["L01S01Rank"], 1);
    EXPECT_EQ(r["prefs"]["LastPlayedLevel"], 1) << "the level played last is on page 1";
}

// What the completed menu says of a real finish of the first level (four orbs;
// S at 115, A at 80): the stored runs finish with every orb, with and without a
// death, over a stored best or none.
struct FinishCase {
    const char* name;
    const char* file;
    int storedBest;  // "L01S01Rank"; 0 leaves it unset
    const char* lives;
    const char* score;
    const char* nextRank;  // nullptr: S, the top
    const char* bestBefore;
    bool newBest;
};

class L01S01Finish : public testing::TestWithParam<FinishCase> {};

TEST_P(L01S01Finish, TheCompletedMenuAccountsForTheRank) {
    const FinishCase& c = GetParam();
    const std::vector<std::string> shown = {"OrbCountText",     "ResultOrbs",     "ResultLives",
                                            "ResultScore",      "ResultNextRank", "ResultTopRank",
                                            "ResultBestBefore", "ResultNewBest"};
    json prefs = c.storedBest ? json{{"L01S01Rank", c.storedBest}} : json::object();
    json r = Play(c.file, prefs, shown);
    const json& w = r["watch"];
    EXPECT_EQ(w["OrbCountText"]["text"], "4/4") << "the HUD counts every orb of the level";
    EXPECT_EQ(w["ResultOrbs"]["text"], "4/4");
    EXPECT_EQ(w["ResultLives"]["text"], c.lives);
    EXPECT_EQ(w["ResultScore"]["text"], c.score);
    EXPECT_EQ(w["ResultTopRank"]["active"], c.nextRank == nullptr);
    EXPECT_EQ(w["ResultNextRank"]["active"], c.nextRank != nullptr);
    if (c.nextRank) {
        EXPECT_EQ(w["ResultNextRank"]["text"], c.nextRank);
    }
    EXPECT_EQ(w["ResultBestBefore"]["text"], c.bestBefore);
    EXPECT_EQ(w["ResultNewBest"]["active"], c.newBest);
    testing_support::ExpectNoErrorLines(r);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, L01S01Finish,
    testing::Values(FinishCase{"FirstSIsTheTopAndANewBest", "L01S01_ToTheGoal.json", 0, "3 (+75)",
                               "115", nullptr, "-", true},
                    FinishCase{"AnotherSIsNoNewBest", "L01S01_ToTheGoal.json", 1, "3 (+75)", "115",
                               nullptr, "S", false},
                    FinishCase{"ADeathLeavesAShortOfS", "L01S01_DeathThenGoal.json", 0, "2 (+50)",
                               "90", "25 more points for S (115)", "-", true},
                    FinishCase{"AnAUnderAStoredSKeepsIt", "L01S01_DeathThenGoal.json", 1, "2 (+50)",
                               "90", "25 more points for S (115)", "S", false},
                    FinishCase{"AnAOverAStoredBIsANewBest", "L01S01_DeathThenGoal.json", 3,
                               "2 (+50)", "90", "25 more points for S (115)", "B", true}),
    testing_support::CaseName{});

}  // namespace
