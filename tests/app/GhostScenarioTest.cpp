// The ghost in play, end to end through the real binary: every stored level run
// played a second time on the same preferences (its first completion stored, so the
// ghost of that run is on) ends exactly as the first did, and in a second attempt
// the ghost is shown where the runner of the same input is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/JsonFile.h"
#include "support/RunBinary.h"
#include "support/ShippedScenario.h"
#include "support/TestContent.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const fs::path kScenarios = fs::path(DUNMERE_TEST_DATA).parent_path() / "scenarios";

std::vector<std::string> StoredLevels() {
    std::vector<std::string> levels;
    for (const auto& entry : fs::directory_iterator(kScenarios / "levels"))
        if (entry.path().extension() == ".json") levels.push_back(entry.path().stem().string());
    std::sort(levels.begin(), levels.end());
    return levels;
}

class StoredRunWithTheGhost : public testing::TestWithParam<std::string> {};

TEST_P(StoredRunWithTheGhost, EndsAsItDidWithoutIt) {
    const fs::path dir = testing_support::FreshDir("ghost-" + GetParam());
    const fs::path run = kScenarios / "levels" / (GetParam() + ".json");
    const std::vector<std::string> prefs = {"--prefs", (dir / "prefs.db").string()};
    ASSERT_EQ(testing_support::RunScenario(run, dir / "first.json", prefs), 0);
    ASSERT_EQ(testing_support::RunScenario(run, dir / "second.json", prefs), 0)
        << "the run earns its rank racing its own ghost";
    const json first = testing_support::ReadJson(dir / "first.json");
    const json second = testing_support::ReadJson(dir / "second.json");
    ASSERT_TRUE(first["runs"].contains(GetParam())) << "the first completion is stored";
    EXPECT_EQ(second["lastAttempt"], first["lastAttempt"])
        << "the same goal frame, score, rank and state hash with the ghost on";
    testing_support::ExpectNoErrorLines(second);
}

INSTANTIATE_TEST_SUITE_P(Levels, StoredRunWithTheGhost, testing::ValuesIn(StoredLevels()),
                         [](const auto& info) { return info.param; });

json Play(const fs::path& dir, const std::string& name, const json& scenario,
          const std::vector<std::string>& options) {
    testing_support::WriteText(dir / (name + ".json"), scenario.dump());
    EXPECT_EQ(
        testing_support::RunScenario(dir / (name + ".json"), dir / (name + "-r.json"), options), 0);
    return testing_support::ReadJson(dir / (name + "-r.json"));
}

double Distance(const json& a, const json& b) {
    return std::hypot(a["position"][0].get<double>() - b["position"][0].get<double>(),
                      a["position"][1].get<double>() - b["position"][1].get<double>());
}

// L01S01 played to its goal, then played again from the start for seven seconds: the
// ghost of the first run runs where the second runner, given the same input, is.
TEST(Ghost, FollowsTheBestRunInASecondVisitAndIsOffWhenTurnedOff) {
    const fs::path dir = testing_support::FreshDir("ghost-follows");
    const std::vector<std::string> prefs = {"--prefs", (dir / "prefs.db").string()};
    const json stored = testing_support::ReadJson(kScenarios / "levels/L01S01.json");
    json part = stored;
    part["seconds"] = 7.0;
    part.erase("expect");
    part["watch"] = {"Ghost", "Player", "GhostBody"};
    const json before = Play(dir, "before", part, prefs);
    EXPECT_FALSE(before["watch"]["GhostBody"]["active"]) << "no best run, no ghost";
    Play(dir, "first", stored, prefs);
    const json again = Play(dir, "again", part, prefs);
    ASSERT_TRUE(again["watch"]["GhostBody"]["active"]) << again["watch"];
    // Within what a straight line between points 0.1 s apart leaves of a jump's curve.
    EXPECT_LT(Distance(again["watch"]["Ghost"], again["watch"]["Player"]), 0.1)
        << "the same input, the same path: " << again["watch"];
    json off = part;
    off["prefs"] = {{"Ghost", 0}};
    const json turnedOff = Play(dir, "off", off, prefs);
    EXPECT_FALSE(turnedOff["watch"]["GhostBody"]["active"]) << "turned off in the settings";
}

}  // namespace
