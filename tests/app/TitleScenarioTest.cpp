#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/ShippedScenario.h"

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

TEST_P(TitleFirstRun, ChoosesJapaneseAndStartsIntoTheTutorial) {
    json r = PlayShippedScenario(GetParam().file);
    EXPECT_EQ(r["prefs"]["SystemLanguage"], 3);
    EXPECT_EQ(r["prefs"]["DeviceModelType"], "iPhoneXLike");
    EXPECT_EQ(r["prefs"]["TapticSupported"], 1);
    EXPECT_EQ(r["prefs"]["L01S01IsLocked"], 0);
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

TEST(TitleScenario, ALaterRunStartsIntoTheMainMenuInTheStoredLanguage) {
    json r = PlayShippedScenario("Title_LaterRun.json");
    EXPECT_EQ(r["scene"], "MainMenu") << "a level has been played";
    EXPECT_EQ(r["prefs"]["SystemLanguage"], 3);
    EXPECT_EQ(r["prefs"]["DeviceModelType"], "Others") << "an Android phone";
    EXPECT_EQ(r["prefs"]["TapticSupported"], 0);
    EXPECT_EQ(r["watch"]["Tagline"]["text"], "ステージを選ぼう");
    EXPECT_TRUE(r["watch"]["LevelPreview_L01S01"]["active"]) << "the first card was pressed";
    EXPECT_EQ(r["watch"]["BestLabel"]["text"], "ベストランク");
    EXPECT_EQ(r["watch"]["Subtitle"]["text"], "はじまりの光") << "from the level's record";
    ExpectNoErrorLines(r);
}

}  // namespace
