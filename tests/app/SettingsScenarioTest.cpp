#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ShippedScenario.h"

using nlohmann::json;
using testing_support::ExpectNoErrorLines;
using testing_support::PlayShippedScenario;

namespace {

// The back key on page 1 opens the settings; four presses of the next-language
// arrow step through to Korean, a drag of the music slider ends halfway
// between 52 and 53, and Return closes the panel over a main menu in Korean.
TEST(SettingsScenario, FromTheBackKeyToKoreanAndAQuieterMusicAndBack) {
    json r = PlayShippedScenario("MainMenu_SettingsToKorean.json");
    EXPECT_EQ(r["scene"], "MainMenu");
    EXPECT_EQ(r["prefs"]["SystemLanguage"], 4);
    EXPECT_EQ(r["prefs"]["MusicVolume"], 52) << "52.5 goes to the even neighbour";
    EXPECT_FALSE(r["prefs"].contains("SoundVolume")) << "the sound slider was not touched";
    EXPECT_FALSE(r["watch"]["SettingsMenu"]["active"]) << "closed by Return";
    EXPECT_TRUE(r["watch"]["LevelPage1"]["active"]);
    EXPECT_EQ(r["watch"]["LanguageName"]["text"], "한국어");
    EXPECT_EQ(r["watch"]["Percent"]["text"], "52%");
    EXPECT_EQ(r["watch"]["Tagline"]["text"], "스테이지를 선택하세요")
        << "the header followed at once, without a new scene";
    EXPECT_EQ(r["watch"]["Waiting"]["text"], "새 스테이지\n곧 추가돼요");
    int changes = 0;
    for (const auto& line : r["log"]) changes += line["text"] == "change";
    EXPECT_EQ(changes, 4) << "one language change a press";
    ExpectNoErrorLines(r);
}

// The keys alone: Escape opens the settings over page 1, the focus starts on
// Return, three steps up (Tutorial, the jump arc switch) reach the sound slider,
// three steps left take 30 off, and Escape closes the panel without a key
// reaching the cards beneath.
TEST(SettingsScenario, TheKeysAloneTurnTheSoundDownAndClose) {
    json r = PlayShippedScenario("MainMenu_SettingsByKeys.json");
    EXPECT_EQ(r["prefs"]["SoundVolume"], 70);
    EXPECT_FALSE(r["prefs"].contains("MusicVolume"));
    EXPECT_FALSE(r["watch"]["SettingsMenu"]["active"]);
    EXPECT_TRUE(r["watch"]["LevelPage1"]["active"]);
    EXPECT_FALSE(r["watch"]["LevelPreview_L01S01"]["active"]) << "no key pressed a card";
    ExpectNoErrorLines(r);
}

// A headless run has no desktop: Help copies its page and tells the link in one
// information line instead of starting a browser, and nothing is an error.
TEST(SettingsScenario, HelpWithoutADesktopStartsNoBrowser) {
    json r = PlayShippedScenario("MainMenu_HelpWithoutADesktop.json");
    int told = 0;
    for (const json& line : r["log"])
        told += line["text"].get<std::string>().find("Not opening file://") == 0;
    EXPECT_EQ(told, 1);
    ExpectNoErrorLines(r);
}

// The gear, the settings' About entry, the about panel's developer entry and
// Unlock all: every level is stored open and the main menu opens afresh.
TEST(SettingsScenario, UnlockAllFromTheDeveloperMenuOpensTheMainMenuAfresh) {
    json r = PlayShippedScenario("MainMenu_UnlockAll.json");
    EXPECT_EQ(r["prefs"]["L01S01IsLocked"], 0);
    EXPECT_EQ(r["prefs"]["L01S02IsLocked"], 0);
    EXPECT_EQ(r["scene"], "MainMenu");
    EXPECT_FALSE(r["watch"]["SettingsMenu"]["active"])
        << "the settings panel, open beneath the developer menu, is gone with the old scene";
    EXPECT_FALSE(r["watch"]["TempMenu"]["active"]);
    EXPECT_TRUE(r["watch"]["LevelPage1"]["active"]);
    ExpectNoErrorLines(r);
}

}  // namespace
