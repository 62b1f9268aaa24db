#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ShippedScenario.h"

using nlohmann::json;
using testing_support::ExpectNoErrorLines;
using testing_support::PlayShippedScenario;

namespace {

TEST(TitleScenario, AFirstRunChoosesJapaneseAndStartsIntoTheTutorial) {
    json r = PlayShippedScenario("Title_FirstRun.json");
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
