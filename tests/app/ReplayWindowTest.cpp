// A level played in a real window under Xvfb, its frames as long as the clock made
// them, recorded, then replayed headless: the same end at the same frame, the same score,
// and the same state of every body, velocity and the random generator.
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
    // Each tap starts the runner into the floor's spikes, a life at a time, until the lives
    // run out and the attempt ends. The window's clock decides on which frame a press lands,
    // and a stored run to the goal, timed to the frame, could miss it on a busy machine;
    // these taps are seconds apart and end the same whatever the frames took.
    ASSERT_EQ(testing_support::RunDunmere({"--prefs", (dir / "prefs.db").string(), "--scenario",
                                           (kScenarios / "L01S01_LivesRunOut.json").string(),
                                           "--seconds", "20", "--save-replay", replay.string()}),
              0);
    const json file = testing_support::ReadJson(replay);
    std::set<double> frameTimes;
    for (const auto& run : file["frameTimes"]) frameTimes.insert(run[0].get<double>());
    EXPECT_GT(frameTimes.size(), 1u)
        << "the window's frames were not all alike: " << file["frameTimes"];
    EXPECT_EQ(file["attempt"]["outcome"], "failed");

    const fs::path report = dir / "played.json";
    EXPECT_EQ(testing_support::RunDunmere(
                  {"--headless", "--replay", replay.string(), "--report", report.string()}),
              0);
    const json played = testing_support::ReadJson(report);
    EXPECT_EQ(played["played"], played["recorded"]);
    EXPECT_EQ(played["played"]["end"], file["attempt"]["end"]);
    EXPECT_EQ(played["played"]["outcome"], "failed");
    EXPECT_EQ(played["played"]["state"], file["state"]);
}

}  // namespace
