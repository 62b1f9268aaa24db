#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/JsonFile.h"
#include "support/RunBinary.h"
#include "support/TestContent.h"

using nlohmann::json;

namespace {

namespace fs = std::filesystem;

const fs::path kScenarios = fs::path(DUNMERE_TEST_DATA).parent_path() / "scenarios";

json Play(const std::string& file) {
    const fs::path report = testing_support::FreshDir("tutorial-" + file) / "r.json";
    EXPECT_EQ(testing_support::RunScenario(kScenarios / file, report), 0);
    return testing_support::ReadJson(report);
}

// The usage events of the tutorial, in order, each as its kind and data.
std::vector<std::string> TutorialEvents(const json& report) {
    std::vector<std::string> out;
    for (const auto& e : report["events"]) {
        const std::string kind = e["kind"];
        if (kind.rfind("tutorial_", 0) == 0) out.push_back(kind + " " + e["data"].dump());
    }
    return out;
}

void ExpectNoErrors(const json& report) {
    for (const auto& line : report["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

TEST(TutorialScenario, EveryStepPlayedByPointerInputAloneEndsInTheMainMenu) {
    const json r = Play("Tutorial_PlayThrough.json");
    EXPECT_EQ(r["scene"], "MainMenu");
    std::vector<std::string> expected = {R"(tutorial_start {"tutorial_id":"TutorialStart"})"};
    for (int step = 1; step <= 11; ++step)
        expected.push_back("tutorial_step {\"step\":" + std::to_string(step) + "}");
    expected.push_back(R"(tutorial_complete {"tutorial_id":"TutorialComplete"})");
    EXPECT_EQ(TutorialEvents(r), expected);
    for (const auto& e : r["events"])
        EXPECT_EQ(e["kind"].get<std::string>().rfind("level_", 0), std::string::npos)
            << "the tutorial is no catalogue level: " << e.dump();
    EXPECT_EQ(r["prefs"]["LastPlayedLevel"], 1);
    EXPECT_FALSE(r["prefs"].contains("TutorialRank"));
    EXPECT_TRUE(r["watch"]["LevelPage1"]["active"]) << "the main menu opens its first page";
    ExpectNoErrors(r);
}

TEST(TutorialScenario, SkipRecordsItselfStoresThePlayedPageAndLeaves) {
    const json r = Play("Tutorial_Skip.json");
    EXPECT_EQ(r["scene"], "MainMenu");
    EXPECT_EQ(TutorialEvents(r),
              (std::vector<std::string>{R"(tutorial_start {"tutorial_id":"TutorialStart"})",
                                        R"(tutorial_step {"step":1})",
                                        R"(tutorial_skip {"tutorial_id":"TutorialSkip"})"}));
    EXPECT_EQ(r["prefs"]["LastPlayedLevel"], 1);
    EXPECT_TRUE(r["watch"]["LevelPage1"]["active"]);
    ExpectNoErrors(r);
}

}  // namespace
