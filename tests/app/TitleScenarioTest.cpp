/*
 * Plays scenarios that begin on the title and checks the JSON report each run leaves: stored
 * preferences, the scene it ended in or asked for, and the state and text of watched objects. The
 * first-run test takes its scenario file as a parameter and holds three ways of input to one set
 * of expectations. The notice test writes its own scenario and plays it twice, changing nothing
 * but where the preferences go. The last test covers a run after a level has been played, which
 * ends in the main menu.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/JsonFile.h"
#include "support/RunBinary.h"
#include "support/ShippedScenario.h"
#include "support/TestContent.h"

using nlohmann::json;
using testing_support::ExpectNoErrorLines;
using testing_support::PlayShippedScenario;

namespace {

// The same first run with the finger, with the arrow keys and Return, and with
// the d-pad and the south button: the focus starts on English.
struct FirstRun {
    const char* name;
    const char* file;
};

class TitleFirstRun : public testing::TestWithParam<FirstRun> {};

// The expectations don't depend on the parameter, so the three scenario files must make the same
// choices and differ just in how they press them. An expectation that holds for one kind of input
// alone would fail the other cases.
TEST_P(TitleFirstRun, ChoosesJapaneseAndStartsIntoTheTutorial) {
    json r = PlayShippedScenario(GetParam().file);
    EXPECT_EQ(r["prefs"]["SystemLanguage"], 3);
    EXPECT_EQ(r["prefs"]["DeviceModelType"], "iPhoneXLike");
    EXPECT_EQ(r["prefs"]["TapticSupported"], 1);
    EXPECT_EQ(r["prefs"]["L01S01IsLocked"], 0);
    // The report keeps the scene asked for apart from the scene that is active: the tutorial has
    // been requested while the title is still the active scene, so both are checked.
    EXPECT_EQ(r["requested"], "Tutorial") << "nothing played yet";
    EXPECT_EQ(r["scene"], "Title");
    EXPECT_FALSE(r["watch"]["LanguageSettings"]["active"]) << "the panel closed after the choice";
    EXPECT_TRUE(r["watch"]["SubtitleJP"]["active"]);
    EXPECT_EQ(r["watch"]["StartLabel"]["text"], "タップしてスタート") << "shown after the choice";
    EXPECT_EQ(r["watch"]["Hint"]["text"], "長押しでためて、はなしてジャンプ")
        << "refreshed by the language button";
    ExpectNoErrorLines(r);
}

INSTANTIATE_TEST_SUITE_P(Hands, TitleFirstRun,
                         testing::Values(FirstRun{"Finger", "Title_FirstRun.json"},
                                         FirstRun{"Keyboard", "Title_FirstRunKeyboard.json"},
                                         FirstRun{"Gamepad", "Title_FirstRunGamepad.json"}),
                         testing_support::CaseName{});

// Where the preferences cannot be written the title says so, in the player's language;
// where they can (or are kept in memory on purpose, as here in a test) it says nothing.
TEST(TitleScenario, SaysOnceWhenProgressCannotBeSaved) {
    const std::filesystem::path dir = testing_support::FreshDir("title-not-saving");
    // Language 4 is what makes the notice Korean, so the exact text checked below depends on it.
    testing_support::WriteText(dir / "s.json", R"({"scene": "Title", "screen": [1080, 1920],
        "seconds": 1, "prefs": {"LastPlayedLevel": 1, "SystemLanguage": 4},
        "watch": ["SaveNotice", "SaveNoticeLabel"]})");
    // A regular file stands where the preferences path needs a folder, so a-file/prefs.db can be
    // neither opened nor created. Unlike removed write permission, this also holds when the tests
    // run as root.
    testing_support::WriteText(dir / "a-file", "not a folder\n");
    // Exit code 0 is part of the check: being unable to store preferences must not end the run as
    // a failure.
    ASSERT_EQ(testing_support::RunScenario(dir / "s.json", dir / "unsaved.json",
                                           {"--prefs", (dir / "a-file" / "prefs.db").string()}),
              0);
    ASSERT_EQ(testing_support::RunScenario(dir / "s.json", dir / "saved.json"), 0);

    json unsaved = testing_support::ReadJson(dir / "unsaved.json");
    EXPECT_TRUE(unsaved["watch"]["SaveNotice"]["active"]);
    EXPECT_EQ(unsaved["watch"]["SaveNoticeLabel"]["text"], "이번 플레이는 저장되지 않습니다");
    int errors = 0;
    // The comparison adds 1 for an error line and 0 for others; a line without a level counts as
    // an empty one and adds nothing.
    for (const auto& line : unsaved["log"]) errors += line.value("level", "") == "error";
    // Exactly one error is expected, which is why this run is not put through ExpectNoErrorLines
    // as the other is.
    EXPECT_EQ(errors, 1) << unsaved["log"].dump(1);
    json saved = testing_support::ReadJson(dir / "saved.json");
    EXPECT_FALSE(saved["watch"]["SaveNotice"]["active"]);
    ExpectNoErrorLines(saved);
}

TEST(TitleScenario, ALaterRunStartsIntoTheMainMenuInTheStoredLanguage) {
    json r = PlayShippedScenario("Title_LaterRun.json");
    EXPECT_EQ(r["scene"], "MainMenu") << "a level has been played";
    EXPECT_EQ(r["prefs"]["SystemLanguage"], 3);
    EXPECT_EQ(r["prefs"]["DeviceModelType"], "Others") << "an Android phone";
    EXPECT_EQ(r["prefs"]["TapticSupported"], 0);
    // This text and the two label texts below are Japanese because the stored language is 3, the
    // same number the first run stores after choosing it.
    EXPECT_EQ(r["watch"]["Tagline"]["text"], "ステージを選ぼう");
    EXPECT_TRUE(r["watch"]["LevelPreview_L01S01"]["active"]) << "the first card was pressed";
    EXPECT_EQ(r["watch"]["BestLabel"]["text"], "ベストランク");
    EXPECT_EQ(r["watch"]["Subtitle"]["text"], "はじまりの光") << "from the level's record";
    ExpectNoErrorLines(r);
}

}  // namespace
