// Watch best from the main menu's level preview, through the real binary: the
// stored best run plays to the same goal frame, score, rank and state, leaving it
// comes back to the main menu at that level's page, and the player's progress,
// best runs and usage events are as they were before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/JsonFile.h"
#include "support/RunBinary.h"
#include "support/ShippedScenario.h"
#include "support/TestContent.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const fs::path kScenarios = fs::path(DUNMERE_TEST_DATA).parent_path() / "scenarios";

json Play(const fs::path& scenario, const fs::path& prefs, const fs::path& report) {
    EXPECT_EQ(testing_support::RunScenario(scenario, report, {"--prefs", prefs.string()}), 0);
    return testing_support::ReadJson(report);
}

TEST(WatchBest, PlaysTheStoredBestRunAndLeavesTheProgressAsItWas) {
    const fs::path dir = testing_support::FreshDir("watch-best");
    const fs::path prefs = dir / "prefs.db";
    const json played = Play(kScenarios / "levels/L01S01.json", prefs, dir / "played.json");
    ASSERT_TRUE(played["runs"]["L01S01"].is_object()) << "the completion is stored as the best";
    // The first level's card, then Watch best under its rank; Escape leaves the replay
    // once its completed menu shows.
    const json menu = {{"scene", "MainMenu"},
                       {"seconds", 40},
                       {"fps", 60},
                       {"seed", 1},
                       {"prefs", {{"L01S01IsLocked", 0}}},
                       {"input",
                        {{{"at", 1.0}, {"down", {331, 1273}}},
                         {{"at", 1.05}, {"up", true}},
                         {{"at", 2.0}, {"down", {540, 705}}},
                         {{"at", 2.05}, {"up", true}},
                         {{"scene", "L01S01"}, {"at", 22.0}, {"key", "Escape"}}}},
                       {"watch", {"LevelPage1", "LevelPreview_L01S01"}}};
    testing_support::WriteText(dir / "menu.json", menu.dump());
    const json watched = Play(dir / "menu.json", prefs, dir / "watched.json");

    EXPECT_TRUE(testing_support::ReadJson(dir / "watched.json")["log"].dump().find(
                    "Watching a replay of L01S01") != std::string::npos)
        << watched["log"];
    json live = played["lastAttempt"], replayed = watched["lastAttempt"];
    live.erase("watched");
    replayed.erase("watched");
    EXPECT_EQ(replayed, live) << "the same goal frame, score, rank and state";
    EXPECT_EQ(watched["scene"], "MainMenu");
    EXPECT_EQ(watched["watch"]["LevelPage1"]["active"], true) << "back at the level's page";
    json expected = played["prefs"];
    expected["L01S01IsLocked"] = 0;  // the menu scenario's own
    EXPECT_EQ(watched["prefs"], expected) << "watching stores no progress";
    EXPECT_EQ(watched["runs"], played["runs"]);
    EXPECT_EQ(watched["events"], json::array()) << "nor any usage event";
    testing_support::ExpectNoErrorLines(watched);
}

}  // namespace
