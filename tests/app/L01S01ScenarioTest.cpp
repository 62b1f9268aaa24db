#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ShippedScenario.h"

using nlohmann::json;

namespace {

// Plays a shipped scenario file, with stored preferences laid over its own.
json Play(const std::string& file, const json& prefs = json::object()) {
    return testing_support::PlayShippedScenario(file, prefs);
}

std::vector<std::string> Events(const json& report) {
    std::vector<std::string> out;
    for (auto& e : report["events"])
        out.push_back(e["kind"].get<std::string>() + " " + e["data"].dump());
    return out;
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

}  // namespace
