#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/JsonFile.h"
#include "support/RunBinary.h"
#include "support/ShippedScenario.h"
#include "support/TestContent.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kScenarios = fs::path(DUNMERE_TEST_DATA).parent_path() / "scenarios";

// The ending marks the game as finished on arrival, rolls its credits, and its
// one button leads back to the main menu; nothing on the way logs an error.
TEST(EndingScenario, ArrivalMarksTheGameEndedAndTheButtonReturnsToTheMainMenu) {
    nlohmann::json r = testing_support::PlayShippedScenario("Ending_BackToMainMenu.json");
    EXPECT_EQ(r["prefs"]["GameEnded"], 1);
    EXPECT_EQ(r["scene"], "MainMenu");
    testing_support::ExpectNoErrorLines(r);
}

// Without a pointer, Return presses the one button, where the focus rests.
TEST(EndingScenario, ReturnPressesTheButtonBackToTheMainMenu) {
    nlohmann::json r = testing_support::PlayShippedScenario("Ending_BackToMainMenuByKey.json");
    EXPECT_EQ(r["scene"], "MainMenu");
    testing_support::ExpectNoErrorLines(r);
}

// The catalogue's last level played to its goal by its stored run, then Return
// on the completed menu, whose focus rests on Next Level.
json FromTheLastLevel(const std::string& last) {
    const fs::path run = kScenarios / "levels" / (last + ".json");
    const double seconds = testing_support::ReadJson(run)["seconds"];
    return {{"scene", last},
            {"seconds", seconds + 9},
            {"fps", 60},
            {"input",
             {{{"scene", last}, {"replay", run.string()}},
              {{"scene", last}, {"at", seconds + 2}, {"keyDown", "Return"}},
              {{"scene", last}, {"at", seconds + 2.1}, {"keyUp", "Return"}}}},
            {"watch", {"Thanks"}}};
}

// The game's last level, played to its goal by its stored run; Next Level on the
// completed menu leads to the ending, which marks the game finished, and the
// title's next start shows its second decoration, the tree in bloom.
TEST(EndingScenario, TheLastLevelLeadsToTheEndingAndTheTitleBloomsOnItsNextStart) {
    const json list =
        testing_support::ReadContentJson("resources/DatasheetAsset/LevelData/LevelDataList.json");
    const std::string last =
        testing_support::ReadContentJson(list["LevelDataList"].back()["asset"])["SceneName"];
    const fs::path folder = testing_support::FreshDir("ending-from-the-last-level");
    testing_support::WriteText(folder / "scenario.json", FromTheLastLevel(last).dump(2));

    const fs::path report = folder / "r.json";
    ASSERT_EQ(testing_support::RunScenario(folder / "scenario.json", report), 0);
    const json ending = testing_support::ReadJson(report);
    EXPECT_EQ(ending["scene"], "Ending");
    EXPECT_EQ(ending["prefs"]["GameEnded"], 1);
    EXPECT_EQ(ending["prefs"][last + "Rank"], 1) << "S, stored by the completed level";
    bool completed = false;
    for (const json& e : ending["events"])
        completed |= e["kind"] == "level_complete" && e["data"]["level"] == last;
    EXPECT_TRUE(completed);
    testing_support::ExpectNoErrorLines(ending);

    const json title =
        testing_support::PlayShippedScenario("Title_AfterTheEnding.json", ending["prefs"]);
    EXPECT_EQ(title["watch"]["TreeBloom"]["active"], true);
    EXPECT_EQ(title["watch"]["TreeSapling"]["active"], false);
    testing_support::ExpectNoErrorLines(title);
}

}  // namespace
