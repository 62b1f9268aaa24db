#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/JsonFile.h"
#include "support/RunBinary.h"
#include "support/TestContent.h"

using nlohmann::json;

namespace {

namespace fs = std::filesystem;

const fs::path kScenarios = fs::path(DUNMERE_TEST_DATA).parent_path() / "scenarios";

// The main menu with nothing stored but the first level, which the title opens
// on every start: the first card, Start, the recorded run of L01S01 to its goal,
// Quit on the completed menu, and back on the main menu the second card, open now;
// with the finger, with the keyboard alone and with the gamepad alone.
struct Hands {
    const char* name;
    const char* file;
};

class MainMenuRoundTrip : public testing::TestWithParam<Hands> {};

TEST_P(MainMenuRoundTrip, FromTheMainMenuThroughTheFirstLevelAndBack) {
    const fs::path report =
        testing_support::FreshDir(std::string("main-menu-scenario-") + GetParam().name) / "r.json";
    ASSERT_EQ(testing_support::RunScenario(kScenarios / GetParam().file, report), 0);
    const json r = testing_support::ReadJson(report);
    EXPECT_EQ(r["scene"], "MainMenu");
    std::vector<std::string> events;
    for (const auto& e : r["events"])
        events.push_back(e["kind"].get<std::string>() + " " +
                         e["data"]["level"].get<std::string>());
    EXPECT_EQ(events, (std::vector<std::string>{"level_start L01S01", "level_complete L01S01"}))
        << "the recorded input played from the level's own start";
    EXPECT_EQ(r["prefs"]["L01S01Rank"], 1) << "S, stored by the completed level";
    EXPECT_EQ(r["prefs"]["L01S02IsLocked"], 0);
    EXPECT_EQ(r["prefs"]["LastPlayedLevel"], 1);
    EXPECT_TRUE(r["watch"]["LevelPage1"]["active"]) << "back on the page of L01S01";
    EXPECT_TRUE(r["watch"]["LevelPreview_L01S02"]["active"]) << "L01S02's card opened its preview";
    EXPECT_FALSE(r["watch"]["LevelPreview_L01S01"]["active"]);
    for (const auto& line : r["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, MainMenuRoundTrip,
    testing::Values(Hands{"Finger", "MainMenu_FirstLevelAndBack.json"},
                    Hands{"Keyboard", "MainMenu_FirstLevelAndBackKeyboard.json"},
                    Hands{"Gamepad", "MainMenu_FirstLevelAndBackGamepad.json"}),
    testing_support::CaseName{});

// A first run without a pointer, from the title: a language, the tutorial
// skipped (Tab or the pad's west button), the first card's preview, L01S01 to
// its goal, and Quit back to the main menu.
class FirstRunWithoutAPointer : public testing::TestWithParam<Hands> {};

TEST_P(FirstRunWithoutAPointer, FromTheTitleThroughAFinishedFirstLevelToTheMainMenu) {
    const fs::path report =
        testing_support::FreshDir(std::string("first-run-") + GetParam().name) / "r.json";
    ASSERT_EQ(testing_support::RunScenario(kScenarios / GetParam().file, report), 0);
    const json r = testing_support::ReadJson(report);
    EXPECT_EQ(r["scene"], "MainMenu");
    std::vector<std::string> events;
    for (const auto& e : r["events"]) events.push_back(e["kind"].get<std::string>());
    EXPECT_EQ(events, (std::vector<std::string>{"tutorial_start", "tutorial_step", "tutorial_skip",
                                                "level_start", "level_complete"}));
    EXPECT_EQ(r["prefs"]["L01S01Rank"], 1);
    EXPECT_TRUE(r["watch"]["LevelPage1"]["active"]) << "back on the page of L01S01";
    for (const auto& line : r["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

INSTANTIATE_TEST_SUITE_P(Scenarios, FirstRunWithoutAPointer,
                         testing::Values(Hands{"Keyboard", "Title_FirstRunToL01S01Keyboard.json"},
                                         Hands{"Gamepad", "Title_FirstRunToL01S01Gamepad.json"}),
                         testing_support::CaseName{});

}  // namespace
