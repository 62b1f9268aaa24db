/*
 * Plays the tutorial through the game, once to its end and once skipped, and checks the report of
 * each run. Play runs a scenario and returns its report; TutorialEvents reduces that report's
 * usage events to strings, so a test can compare the whole sequence in one step. The full run's
 * stored preferences are then handed to a second scenario, which checks that a later start goes to
 * the main menu.
 */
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
using testing_support::ExpectNoErrorLines;

namespace {

namespace fs = std::filesystem;

const fs::path kScenarios = fs::path(DUNMERE_TEST_DATA).parent_path() / "scenarios";

// Played from where it is shipped, so the tutorial's recorded input it replays is found beside it.
json Play(const std::string& file) {
    // The folder is named after the scenario, so the two tests don't write their reports to the
    // same place.
    const fs::path report = testing_support::FreshDir("tutorial-" + file) / "r.json";
    // EXPECT and not ASSERT, since a gtest ASSERT can't be used in a function that returns a
    // value. After a failed run the report is still read.
    EXPECT_EQ(testing_support::RunScenario(kScenarios / file, report), 0);
    return testing_support::ReadJson(report);
}

// The usage events of the tutorial, in order, each as its kind and data.
std::vector<std::string> TutorialEvents(const json& report) {
    std::vector<std::string> out;
    for (const auto& e : report["events"]) {
        const std::string kind = e["kind"];
        // rfind with position 0 matches at the very start or not at all, so this is a prefix test.
        // An event of kind tutorial_step with data step 1 becomes: tutorial_step {"step":1}
        if (kind.rfind("tutorial_", 0) == 0) out.push_back(kind + " " + e["data"].dump());
    }
    return out;
}

// A first start: no stored preferences, Korean chosen on the title, Start, and every step of
// the tutorial played by pointer input alone (tests/scenarios/Tutorial_PlayThrough.json).
TEST(TutorialScenario, AFirstStartPlaysTheWholeTutorialAndEndsInTheMainMenu) {
    const json r = Play("Tutorial_FromTitle.json");
    EXPECT_EQ(r["scene"], "MainMenu");
    std::vector<std::string> expected = {R"(tutorial_start {"tutorial_id":"TutorialStart"})"};
    // With the start before and the completion after, 13 events are expected; a missing, repeated
    // or reordered step fails the comparison.
    for (int step = 1; step <= 11; ++step)
        expected.push_back("tutorial_step {\"step\":" + std::to_string(step) + "}");
    expected.push_back(R"(tutorial_complete {"tutorial_id":"TutorialComplete"})");
    EXPECT_EQ(TutorialEvents(r), expected);
    for (const auto& e : r["events"])
        EXPECT_EQ(e["kind"].get<std::string>().rfind("level_", 0), std::string::npos)
            << "the tutorial is no catalogue level: " << e.dump();
    EXPECT_EQ(r["prefs"]["LastPlayedLevel"], 1);
    EXPECT_EQ(r["prefs"]["SystemLanguage"], 4);
    EXPECT_FALSE(r["prefs"].contains("TutorialRank"));
    EXPECT_TRUE(r["watch"]["LevelPage1"]["active"]) << "the main menu opens its first page";
    EXPECT_EQ(r["watch"]["Tagline"]["text"], "스테이지를 선택하세요");
    ExpectNoErrorLines(r);

    // The preferences come from the run just played, not from a fixed set, so this checks that
    // what the tutorial really stores is enough.
    const json later =
        testing_support::PlayShippedScenario("Title_AfterTheTutorial.json", r["prefs"]);
    EXPECT_EQ(later["scene"], "MainMenu") << "from now on the title opens the main menu";
    ExpectNoErrorLines(later);
}

TEST(TutorialScenario, SkipRecordsItselfStoresThePlayedPageAndLeaves) {
    const json r = Play("Tutorial_Skip.json");
    EXPECT_EQ(r["scene"], "MainMenu");
    // The whole list is compared, so a second step or a completion event after the skip would
    // fail. The parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(TutorialEvents(r),
              (std::vector<std::string>{R"(tutorial_start {"tutorial_id":"TutorialStart"})",
                                        R"(tutorial_step {"step":1})",
                                        R"(tutorial_skip {"tutorial_id":"TutorialSkip"})"}));
    // The same value the finished tutorial stores.
    EXPECT_EQ(r["prefs"]["LastPlayedLevel"], 1);
    EXPECT_EQ(r["prefs"]["SystemLanguage"], 0);
    EXPECT_TRUE(r["watch"]["LevelPage1"]["active"]);
    ExpectNoErrorLines(r);
}

}  // namespace
