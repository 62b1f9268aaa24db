/*
 * Checks a level's preview in the main menu: its rank, subtitle, back key and start button. Tests
 * store preferences or change scene files, load the menu, activate a preview and run it to its
 * standby state before reading or pressing anything. Closing and starting both go through the
 * preview's animator, so their results are checked some frames after the press. The last group
 * breaks a level's scene file and then mends it, to show that the preview survives a failed load.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/common/MenuAnimatorNames.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/MainMenuFixture.h"

using namespace Quillon::Dunmere;
using testing_support::ErrorsMentioning;

namespace {

constexpr const char* kStandby = MenuAnimatorNames::State::MainMenuPreviewMenuStandby;

class UILevelPreviewMenuTest : public testing_support::MainMenuFixture {
protected:
    // Two levels are enough: L01S01 and L01S02.
    UILevelPreviewMenuTest() : MainMenuFixture(2) {}
    // Opens the preview of `level` as its card does, and lets it come to rest.
    engine::GameObject* Open(const std::string& level) {
        // Activates the preview directly instead of tapping the card, so a level whose card is
        // locked can be opened too.
        Preview(level)->SetActive(true);
        // EXPECT and not ASSERT, since a fatal assertion cannot return from a function that gives
        // back a value.
        EXPECT_TRUE(RunUntilState(*PreviewAnimator(level), kStandby));
        return Preview(level);
    }
    engine::GameObject* Child(const std::string& level, const std::string& name) const {
        return &Preview(level)->transform().Find(name)->gameObject();
    }
    std::string RankSprite(const std::string& level) const {
        const engine::Sprite* s = Child(level, "RankText")->GetComponent<engine::Image>()->sprite();
        // An image without a sprite is a valid state here, so the pointer is checked before its
        // name is read.
        return s ? s->name() : "";
    }
};

// `effects` is the expected active flag of both effect objects, and `errors` the total number of
// errors logged.
struct RankCase {
    const char* name;
    int stored;  // "L01S02Rank"; -1 leaves it unset
    const char* sprite;
    bool effects;
    int errors;
};

class PreviewRankTest : public UILevelPreviewMenuTest,
                        public ::testing::WithParamInterface<RankCase> {};

TEST_P(PreviewRankTest, ShowsTheRankSpriteAndItsEffectsOnlyForAnEarnedRank) {
    const RankCase& c = GetParam();
    if (c.stored >= 0) engine::PlayerPrefs::SetInt("L01S02Rank", c.stored);
    LoadMenu();
    Open("L01S02");
    EXPECT_NE(RankSprite("L01S02").find(c.sprite), std::string::npos) << RankSprite("L01S02");
    EXPECT_EQ(Child("L01S02", "RankFX")->activeSelf(), c.effects);
    EXPECT_EQ(Child("L01S02", "RankSpawnFX")->activeSelf(), c.effects);
    EXPECT_EQ(Child("L01S02", "Name")->GetComponent<engine::Text>()->text(), "1-2");
    EXPECT_EQ(log.ErrorCount(), c.errors) << Errors();
}

// A rank that was never stored and a damaged 9 both show "Rank_None" without effects, but only the
// 9 logs an error.
INSTANTIATE_TEST_SUITE_P(StoredRanks, PreviewRankTest,
                         ::testing::Values(RankCase{"NeverRanked", -1, "Rank_None", false, 0},
                                           RankCase{"S", 1, "Rank_S", true, 0},
                                           RankCase{"B", 3, "Rank_B", true, 0},
                                           RankCase{"D", 5, "Rank_D", true, 0},
                                           RankCase{"DamagedStore", 9, "Rank_None", false, 1}),
                         testing_support::CaseName());

// The stored 1 would show as S for a known level, so None here proves that the catalogue decides
// before the stored value. The name is changed before opening, so the preview opens with the
// unknown level.
TEST_F(UILevelPreviewMenuTest, ALevelTheCatalogueDoesNotKnowShowsRankNone) {
    engine::PlayerPrefs::SetInt("NowhereRank", 1);
    LoadMenu();
    PreviewMenu("L01S02")->SetLevelName("Nowhere");
    Open("L01S02");
    EXPECT_TRUE(log.Contains("No one can match"));
    EXPECT_EQ(PreviewMenu("L01S02")->ShownRank(), LevelRank::None);
    EXPECT_NE(RankSprite("L01S02").find("Rank_None"), std::string::npos);
    EXPECT_FALSE(Child("L01S02", "RankFX")->activeSelf());
}

TEST_F(UILevelPreviewMenuTest, TheSubtitleIsTheLevelsInTheStoredLanguage) {
    // 3 is Japanese in the order of SystemLanguage, and it is stored before the menu loads.
    engine::PlayerPrefs::SetInt("SystemLanguage", 3);
    LoadMenu();
    Open("L01S01");
    EXPECT_EQ(Child("L01S01", "Subtitle")->GetComponent<engine::Text>()->text(), "L01S01 ja");
}

// `rested` tells whether the preview has reached standby before the key is pressed; it also
// decides the expected sound and closing.
struct BackKeyCase {
    const char* name;
    const char* key;
    bool rested;
};

class PreviewBackKeyTest : public UILevelPreviewMenuTest,
                           public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(PreviewBackKeyTest, ClosesLikeReturnOnlyInStandby) {
    const BackKeyCase& c = GetParam();
    LoadMenu();
    if (c.rested) {
        Open("L01S01");
    } else {
        // A single step leaves the opening animation running, so the key arrives before standby.
        Preview("L01S01")->SetActive(true);
        Step();
    }
    PressKey(c.key);
    EXPECT_EQ(ButtonSounds(), c.rested ? 1 : 0);
    // Long enough for the return animation to finish. In the early-key case it also shows that the
    // ignored key is not acted on once the preview comes to rest.
    Step(30);
    EXPECT_EQ(Preview("L01S01")->activeSelf(), !c.rested)
        << "the return animation ends by deactivating the preview";
    EXPECT_EQ(log.ErrorCount(), 0) << Errors();
}

INSTANTIATE_TEST_SUITE_P(Keys, PreviewBackKeyTest,
                         ::testing::Values(BackKeyCase{"EscapeInStandby", "Escape", true},
                                           BackKeyCase{"MenuInStandby", "Menu", true},
                                           BackKeyCase{"EscapeWhileOpening", "Escape", false}),
                         testing_support::CaseName());

// The scene is checked twice: straight after the click it is still the menu, and 30 steps later
// the level is active.
TEST_F(UILevelPreviewMenuTest, StartLoadsTheLevelThroughTheAnimation) {
    LoadMenu();
    ASSERT_TRUE(Click(Open("L01S02"), "StartButton"));
    EXPECT_EQ(ActiveSceneName(), "MainMenu") << "the button only sets the trigger";
    Step(30);
    EXPECT_EQ(ActiveSceneName(), "L01S02");
    EXPECT_EQ(log.ErrorCount(), 0) << Errors();
}

struct BrokenLevelCase {
    const char* name;
    const char* file;  // written as the level's scene; null removes it
};

class PreviewFailedLoadTest : public UILevelPreviewMenuTest,
                              public ::testing::WithParamInterface<BrokenLevelCase> {};

// The level fails to load on the first start; the preview must then return to standby, and a
// second start must work in the same menu.
TEST_P(PreviewFailedLoadTest, ALevelThatDoesNotLoadLeavesThePreviewOpenAndUsable) {
    const std::string scene = content.Root() + "/scenes/L01S02.json";
    if (GetParam().file)
        content.Write("scenes/L01S02.json", GetParam().file);
    else
        std::filesystem::remove(scene);
    LoadMenu();
    ASSERT_TRUE(Click(Open("L01S02"), "StartButton"));
    Step(20);
    EXPECT_EQ(ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(Preview("L01S02")->activeSelf());
    // The buttons are pressed again below, so the animator has to be back in its resting state
    // first.
    EXPECT_TRUE(RunUntilState(*PreviewAnimator("L01S02"), kStandby)) << "open again";
    EXPECT_TRUE(log.Contains("Scene 'L01S02' was not loaded"));
    // A scene without objects is enough to load, and it is written while the menu is running, so
    // the second start must read the file anew.
    content.Write("scenes/L01S02.json", R"({"objects": []})");
    ASSERT_TRUE(Click(Preview("L01S02"), "StartButton")) << "its buttons work again";
    Step(20);
    EXPECT_EQ(ActiveSceneName(), "L01S02");
}

// One case has no file at all; the other has a file whose JSON stops in the middle of an object.
INSTANTIATE_TEST_SUITE_P(Causes, PreviewFailedLoadTest,
                         ::testing::Values(BrokenLevelCase{"MissingScene", nullptr},
                                           BrokenLevelCase{"BrokenScene", R"({"objects": [{)"}),
                         testing_support::CaseName());

}  // namespace
