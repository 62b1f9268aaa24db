#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/JsonFile.h"
#include "support/RunBinary.h"
#include "support/ShippedScenario.h"
#include "support/TestContent.h"

using nlohmann::json;

namespace {

std::vector<std::string> Events(const json& report) {
    std::vector<std::string> out;
    for (auto& e : report["events"])
        out.push_back(e["kind"].get<std::string>() + " " + e["data"].dump());
    return out;
}

// Four Rooms, upside down under room C's ceiling after its door: the stored
// run up to there, then a dragged press plants a flag, and a tap runs the
// character into the ceiling's spikes. The underside of the shelf above is at
// y = 5, so a character standing on it has its middle half a unit below.
constexpr double kOnRoomCsCeiling = 4.495;
constexpr double kFlagX = -0.728;

TEST(L02S05Scenario, AFlagPlantedUpsideDownBringsTheRespawnBackToTheCeiling) {
    json r = testing_support::PlayShippedScenario("L02S05_FlagOnTheCeiling.json");
    EXPECT_EQ(Events(r), (std::vector<std::string>{R"(level_start {"level":"L02S05"})",
                                                   R"(custom {"name":"UseFlag"})",
                                                   R"(custom {"name":"PlayerDead"})"}));
    ASSERT_TRUE(r["watch"]["Player"]["active"]) << "a life was left for the respawn";
    EXPECT_NEAR(r["watch"]["Player"]["position"][0].get<double>(), kFlagX, 0.01);
    EXPECT_NEAR(r["watch"]["Player"]["position"][1].get<double>(), kOnRoomCsCeiling, 0.01)
        << "the spawn settles onto the ceiling it was planted on, not down to the floor";
    testing_support::ExpectNoErrorLines(r);
}

TEST(L02S05Scenario, TheCharacterRespawnedOnTheCeilingRunsOnAlongIt) {
    // The same run, and a tap once the respawned character waits at the flag.
    json scenario =
        testing_support::ReadJson(std::filesystem::path(DUNMERE_TEST_DATA).parent_path() /
                                  "scenarios" / "L02S05_FlagOnTheCeiling.json");
    scenario["input"].push_back({{"at", 34.5}, {"down", {540, 800}}});
    scenario["input"].push_back({{"at", 34.55}, {"up", true}});
    scenario["seconds"] = 35.0;
    auto dir = testing_support::FreshDir("flag-on-the-ceiling-runs-on");
    testing_support::WriteText(dir / "s.json", scenario.dump());
    ASSERT_EQ(testing_support::RunScenario(dir / "s.json", dir / "r.json"), 0);
    json r = testing_support::ReadJson(dir / "r.json");
    ASSERT_TRUE(r["watch"]["Player"]["active"]);
    EXPECT_LT(r["watch"]["Player"]["position"][0].get<double>(), kFlagX - 1.0)
        << "the tap runs it the way it ran when the flag went in: left, upside down";
    EXPECT_NEAR(r["watch"]["Player"]["position"][1].get<double>(), kOnRoomCsCeiling, 0.01);
    testing_support::ExpectNoErrorLines(r);
}

}  // namespace
