#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/JsonFile.h"
#include "support/RunBinary.h"
#include "support/TestContent.h"

using nlohmann::json;
using testing_support::FreshDir;
using testing_support::ReadJson;
using testing_support::RunScenario;
using testing_support::WriteText;

namespace {

namespace fs = std::filesystem;

const fs::path kScenarios = fs::path(DUNMERE_TEST_DATA).parent_path() / "scenarios";

// Plays a shipped scenario file, with stored preferences laid over its own.
json Play(const std::string& file, const json& prefs = json::object()) {
    json scenario = ReadJson(kScenarios / file);
    for (auto& [key, value] : prefs.items()) scenario["prefs"][key] = value;
    auto dir = FreshDir("l01s01-" + file);
    WriteText(dir / "s.json", scenario.dump());
    EXPECT_EQ(RunScenario(dir / "s.json", dir / "r.json"), 0);
    return ReadJson(dir / "r.json");
}

std::vector<std::string> Events(const json& report) {
    std::vector<std::string> out;
    for (auto& e : report["events"])
        out.push_back(e["kind"].get<std::string>() + " " + e["data"].dump());
    return out;
}

void ExpectNoErrors(const json& report) {
    for (auto& line : report["log"]) EXPECT_NE(line["level"], "error") << line["text"];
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
    ExpectNoErrors(r);
}

TEST(L01S01Scenario, ADeathOnTheSpikesRespawnsAndStillReachesTheGoal) {
    json r = Play("L01S01_DeathThenGoal.json");
    EXPECT_EQ(Events(r), (std::vector<std::string>{R"(level_start {"level":"L01S01"})",
                                                   R"(custom {"name":"PlayerDead"})",
                                                   R"(level_complete {"level":"L01S01"})"}));
    EXPECT_EQ(r["prefs"]["L01S01Rank"], 2) << "four orbs and two lives: 90 points, A";
    EXPECT_EQ(r["prefs"]["L01S02IsLocked"], 0);
    EXPECT_TRUE(r["watch"]["CompletedMenu"]["active"]);
    ExpectNoErrors(r);
}

TEST(L01S01Scenario, AWorseRunKeepsTheBestRankAndTheMenuPage) {
    json r = Play("L01S01_DeathThenGoal.json", {{"L01S01Rank", 1}, {"LastPlayedLevel", 3}});
    EXPECT_EQ(r["prefs"]["L01S01Rank"], 1);
    EXPECT_EQ(r["prefs"]["LastPlayedLevel"], 1) << "the level played last is on page 1";
}

}  // namespace
