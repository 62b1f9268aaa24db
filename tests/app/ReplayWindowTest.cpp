// A level played in a real window under Xvfb, its frames as long as the clock made
// them, recorded, then replayed headless: the same frame of the goal, the same score
// and rank, and the same state of every body, velocity and the random generator.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/JsonFile.h"
#include "support/RunBinary.h"
#include "support/TestContent.h"
#include "support/XvfbDisplay.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const fs::path kScenarios = fs::path(DUNMERE_TEST_DATA).parent_path() / "scenarios";

TEST(ReplayWindow, AWindowRunReplaysHeadlessToTheSameEnd) {
    std::string why;
    if (!testing_support::XvfbDisplay::Ensure(why)) GTEST_SKIP() << why;
    const fs::path dir = testing_support::FreshDir("replay-window");
    const fs::path replay = dir / "window.dunmere-replay";
    // The stored run's presses, due by the game's own time in the window.
    ASSERT_EQ(testing_support::RunDunmere({"--prefs", (dir / "prefs.db").string(), "--scenario",
                                           (kScenarios / "levels/L01S01.json").string(),
                                           "--seconds", "18", "--save-replay", replay.string()}),
              0);
    const json file = testing_support::ReadJson(replay);
    std::set<double> frameTimes;
    for (const auto& run : file["frameTimes"]) frameTimes.insert(run[0].get<double>());
    EXPECT_GT(frameTimes.size(), 1u)
        << "the window's frames were not all alike: " << file["frameTimes"];
    EXPECT_EQ(file["attempt"]["outcome"], "completed");

    const fs::path report = dir / "played.json";
    EXPECT_EQ(testing_support::RunDunmere(
                  {"--headless", "--replay", replay.string(), "--report", report.string()}),
              0);
    const json played = testing_support::ReadJson(report);
    EXPECT_EQ(played["played"], played["recorded"]);
    EXPECT_EQ(played["played"]["goalFrame"], file["attempt"]["goalFrame"]);
    EXPECT_EQ(played["played"]["state"], file["state"]);
}

}  // namespace
