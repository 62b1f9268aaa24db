/*
 * Loads small scenes in which texts sign up with the main menu through RefreshTextTranslator,
 * changes the language, and checks who was told to refresh. Scene objects are built as JSON
 * strings, loaded and stepped once; a test then calls ChangeLanguage on the menu and reads either
 * the real texts or the journal. The journal is one static list shared by all tests, so the
 * fixture empties it before each. The remaining tests cover the ways a sign-up can fail or end: no
 * text on the object, no menu in the scene, a destroyed text, and a scene left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/localization/IRefreshText.h"
#include "game/localization/RefreshTextTranslator.h"
#include "game/ui/mainmenu/UIMainMenu.h"
#include "support/LogMatch.h"
#include "support/SmallScene.h"

using namespace Quillon::Dunmere;

namespace {

// A text that only notes, by its object's name, each time it is told to refresh.
class RefreshJournal : public engine::Component, public IRefreshText {
public:
    // The scene loader creates the components, so they write to one static list that tests can
    // read without holding any of them. It outlives every scene and must be cleared between tests.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    void RefreshText() override { Calls().push_back(name()); }
    static void Reflect(engine::TypeBuilder<RefreshJournal>&) {}
};
ENGINE_REGISTER_COMPONENT(RefreshJournal);

// The object ends with a comma so that several can be chained. Something must follow the last one,
// which is why some scenes close with a bare "End" object.
std::string Journaled(const char* name) {
    return std::string(R"({"name": ")") + name +
           R"(", "components": [{"type": "RefreshJournal"}, {"type": "RefreshTextTranslator"}]},)";
}

class RefreshTextTranslatorTest : public ::testing::Test {
protected:
    RefreshTextTranslatorTest() {
        RefreshJournal::Calls().clear();
        scene.content.Write("assets/GameSettings.json", R"({"type": "GameSettingsDataHolder"})");
        // The subtitles stand in the languages' order, so language 3 picks the fourth.
        scene.content.Write("assets/L01S01.json", R"({"type": "LevelDataHolder",
            "SceneName": "L01S01", "LevelSubtitledList": ["First Light", "初光", "初光",
            "はじまりの光", "첫 빛"]})");
    }
    // `objects` follows a comma, so it must hold at least one object and no trailing comma. A
    // failed load ends only this function, not the test that called it.
    void LoadMenu(const std::string& objects) {
        ASSERT_TRUE(scene.Load(R"(
            {"name": "Settings", "components": [{"type": "GameSettingsDataProvider",
              "_gameSettingsData": {"asset": "assets/GameSettings.json"}}]},
            {"name": "MainMenu", "components": [{"type": "UIMainMenu"}]},)" +
                               objects));
        scene.Step();
    }
    UIMainMenu* Menu() { return scene.Get<UIMainMenu>("MainMenu"); }

    testing_support::SmallScene scene{"refresh-text"};
};

TEST_F(RefreshTextTranslatorTest, ALanguageChangeRefreshesTheTextsInTheOrderTheySignedUp) {
    LoadMenu(Journaled("A") + Journaled("B") + Journaled("C") + R"(
        {"name": "Label", "id": "label", "components": [{"type": "Text", "text": "Start"},
          {"type": "UITextTranslator", "_text": {"ref": "label", "component": "Text"},
           "_textInfoList": [{"_textContent": "Start"}, {"_textContent": "開始"},
             {"_textContent": "开始"}, {"_textContent": "スタート"}, {"_textContent": "시작"}]},
          {"type": "RefreshTextTranslator"}]},
        {"name": "Subtitle", "id": "sub", "components": [{"type": "Text"},
          {"type": "UILevelSubtitledController", "_levelData": {"asset": "assets/L01S01.json"},
           "_levelSubtitled": {"ref": "sub", "component": "Text"}},
          {"type": "RefreshTextTranslator"}]})");
    EXPECT_EQ(scene.Get<engine::Text>("Label")->text(), "Start");
    engine::PlayerPrefs::SetInt("SystemLanguage", 3);
    Menu()->ChangeLanguage();
    // The journal was empty before loading, so exactly three entries also show that signing up
    // causes no refresh by itself.
    EXPECT_EQ(RefreshJournal::Calls(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(scene.Get<engine::Text>("Label")->text(), "スタート");
    EXPECT_EQ(scene.Get<engine::Text>("Subtitle")->text(), "はじまりの光");
    EXPECT_EQ(scene.Get<engine::Text>("Subtitle")->fontRegion(),
              engine::Text::FontRegion::Japanese);
}

TEST_F(RefreshTextTranslatorTest, ATextRemovedBeforeTheChangeIsNoLongerCalled) {
    LoadMenu(Journaled("A") + Journaled("B") + Journaled("C") + "{\"name\": \"End\"}");
    // B goes with its whole object, translator included, while C keeps its object and translator
    // and loses only the text.
    engine::Destroy(scene.Find("B"));
    // Only the text goes; the translator that signed it up stays on its object.
    engine::Destroy(scene.Find("C")->GetComponent<RefreshJournal>());
    scene.Step();
    Menu()->ChangeLanguage();
    EXPECT_EQ(RefreshJournal::Calls(), (std::vector<std::string>{"A"}));
}

TEST_F(RefreshTextTranslatorTest, WithoutATextOnItsObjectItSaysSoAndSignsNothingUp) {
    LoadMenu(R"({"name": "Bare", "components": [{"type": "RefreshTextTranslator"}]})");
    EXPECT_EQ(testing_support::ErrorsMentioning(scene.log, "'Bare' finds no text to refresh"), 1);
    EXPECT_EQ(scene.Get<RefreshTextTranslator>("Bare")->RegisteredText(), nullptr);
    // Bare holds the scene's only translator, so a count of zero means it added nothing to the
    // menu.
    EXPECT_EQ(Menu()->ChangeLanguageAction.count(), 0);
}

TEST_F(RefreshTextTranslatorTest, OutsideTheMainMenuItSaysThereIsNoMenuToFollow) {
    // Loads directly, since LoadMenu would add the menu that must be absent here.
    ASSERT_TRUE(scene.Load(Journaled("Lonely") + "{\"name\": \"End\"}"));
    scene.Step();
    EXPECT_EQ(testing_support::ErrorsMentioning(scene.log, "finds no UIMainMenu"), 1);
    // The text is found even though the menu is not: one failed search does not undo the other.
    EXPECT_NE(scene.Get<RefreshTextTranslator>("Lonely")->RegisteredText(), nullptr);
}

TEST_F(RefreshTextTranslatorTest, TheNextSceneDoesNotFollowTheMenuOfTheLastOne) {
    // The menu is known only through the seam it binds; leaving its scene must empty it,
    // or a text of the next scene would sign up to a destroyed menu.
    LoadMenu(Journaled("A") + "{\"name\": \"End\"}");
    // Proves that the sign-up worked in the first scene, so the error expected below can only come
    // from the change of scene.
    ASSERT_EQ(Menu()->ChangeLanguageAction.count(), 1);
    ASSERT_TRUE(scene.Load(Journaled("Later") + "{\"name\": \"End\"}"));
    scene.Step();
    EXPECT_EQ(testing_support::ErrorsMentioning(scene.log, "'Later' finds no UIMainMenu"), 1);
}

}  // namespace
