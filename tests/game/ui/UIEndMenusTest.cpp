/*
 * Plays a level to its completed and failed menus and checks where each exit leads: the next
 * scene, a retry in place, or the main menu. The helpers bring a menu to its Standby state, a test
 * then clicks a button or presses a key, and frames are stepped until the menu hides or a scene
 * load is pending. The exits share one check that stopped time was restored exactly once. Further
 * tests cover the rank letter for a score and the particles that must run on stopped time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "support/HudFixture.h"

using namespace Quillon::Dunmere;

namespace {

class UIEndMenusTest : public testing_support::HudFixture {
protected:
    void SetUp() override {
        LoadLevel();
        PlayUntilPauseButton();
    }
    // The goal as the level controller ends it: 1 s, time stopped, menu and background shown.
    engine::GameObject* Complete() {
        core->PlayerAtGoal();
        // 120 frames are two seconds at 60 frames a second, twice the wait the goal needs. The cap
        // turns a menu that is not shown into a failed expectation instead of an endless loop.
        for (int i = 0; i < 120 && !menus->GameCompletedMenu()->activeSelf(); ++i) Step();
        EXPECT_TRUE(menus->GameCompletedMenu()->activeSelf());
        EXPECT_TRUE(menus->GameCompletedMenuBackground()->activeSelf());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
        // Tests get the menu at rest because input during the opening animation is ignored, as
        // BackKeyWhileTheMenuOpensDoesNothing shows.
        EXPECT_TRUE(
            RunUntilState(*AnimatorOf(menus->GameCompletedMenu()), "CompletedMenu_Standby"));
        return menus->GameCompletedMenu();
    }
    // Shows the failed menu directly, without a player death, so these tests cover the menu and
    // not the way a level is lost.
    engine::GameObject* Fail() {
        ShowEndMenu(menus->GameFailedMenu());
        EXPECT_TRUE(RunUntilState(*AnimatorOf(menus->GameFailedMenu()), "FailedMenu_Standby"));
        return menus->GameFailedMenu();
    }
    void RunUntilHidden(engine::GameObject* shown) {
        // Leaving for another scene can destroy the menu during the loop. The Ref then tests
        // false, where the raw pointer would dangle.
        engine::Ref<engine::GameObject> menu = shown;
        for (int i = 0; i < 120 && menu && menu->activeSelf() && !rt->hasPendingSceneLoad(); ++i)
            Step();
        // The loop also stops at a load that is still pending; these frames let it happen before a
        // test asks for the active scene.
        Step(2);
    }
    // The count catches a second recovery that the time scale alone would not show, since it would
    // read 1 either way.
    void ExpectTimeBackOnce() const {
        EXPECT_EQ(recovered, 1);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
        EXPECT_FALSE(log.Contains("SetTimeScaleError"));
        EXPECT_FALSE(log.Contains("RecoverTimeScaleError"));
    }
};

TEST_F(UIEndMenusTest, NextLevelLoadsTheFollowingBuildIndex) {
    ASSERT_TRUE(Click(Complete(), "Window/NextLevelButton"));
    RunUntilHidden(menus->GameCompletedMenu());
    EXPECT_EQ(ActiveSceneName(), "HudNextLevel");
    ExpectTimeBackOnce();
}

TEST_F(UIEndMenusTest, CompletedRetryHidesMenuAndBackgroundAndPlaysAgain) {
    engine::GameObject* menu = Complete();
    ASSERT_TRUE(Click(menu, "Window/RetryButton"));
    RunUntilHidden(menu);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_FALSE(menus->GameCompletedMenuBackground()->activeSelf());
    EXPECT_EQ(core->CurrentGameState(), GameCore::GameState::Playing);
    EXPECT_EQ(ActiveSceneName(), "HudLevel");
    ExpectTimeBackOnce();
}

TEST_F(UIEndMenusTest, CompletedQuitAndItsBackKeyGoToTheMainMenu) {
    engine::GameObject* menu = Complete();
    PressKey("Menu");
    Step(30);
    EXPECT_TRUE(menu->activeSelf()) << "the Menu key is not this menu's back key";
    EXPECT_EQ(ButtonSounds(), 0);
    PressKey("Escape");
    EXPECT_EQ(ButtonSounds(), 1);
    RunUntilHidden(menu);
    EXPECT_EQ(ActiveSceneName(), "MainMenu");
    ExpectTimeBackOnce();
}

TEST_F(UIEndMenusTest, FailedRetryHidesTheMenuAndPlaysAgain) {
    engine::GameObject* menu = Fail();
    ASSERT_TRUE(Click(menu, "Window/RetryButton"));
    RunUntilHidden(menu);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_EQ(menus->CurrentPauseButton(), nullptr) << "the retry's spawn brings it back later";
    ExpectTimeBackOnce();
}

TEST_F(UIEndMenusTest, FailedQuitAndItsBackKeyGoToTheMainMenu) {
    engine::GameObject* menu = Fail();
    PressKey("Menu");
    Step(30);
    EXPECT_TRUE(menu->activeSelf());
    PressKey("Escape");
    RunUntilHidden(menu);
    EXPECT_EQ(ActiveSceneName(), "MainMenu");
    ExpectTimeBackOnce();
}

TEST_F(UIEndMenusTest, BackKeyWhileTheMenuOpensDoesNothing) {
    ShowEndMenu(menus->GameFailedMenu());
    // One frame leaves the menu in its opening animation, so Escape arrives before Standby.
    Step();
    PressKey("Escape");
    EXPECT_EQ(ButtonSounds(), 0);
    // A second later the menu must still be open: the early key is dropped, not kept until the
    // menu is ready.
    Step(60);
    EXPECT_TRUE(menus->GameFailedMenu()->activeSelf());
    EXPECT_EQ(recovered, 0);
}

struct RankCase {
    int score;
    const char* letter;
};

// WithParamInterface adds the parameter without a second test base, so the level set up by
// UIEndMenusTest is reused.
class RankTextTest : public UIEndMenusTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(RankTextTest, ShowsTheRankOfTheScoreWhenShown) {
    score->AddScore(GetParam().score);
    // Showing the menu directly skips the goal's life bonus, so a score of 99 stays 99 and must
    // give an A.
    ShowEndMenu(menus->GameCompletedMenu(), menus->GameCompletedMenuBackground());
    const auto* image = Find("RankText")->GetComponent<engine::Image>();
    ASSERT_NE(image->sprite(), nullptr);
    // "Rank_S.png" is ten characters long, so comparing the last ten ignores any folder in front
    // of the sprite's name.
    EXPECT_EQ(image->sprite()->name().substr(image->sprite()->name().size() - 10),
              std::string("Rank_") + GetParam().letter + ".png")
        << "score " << GetParam().score;
}

// The scores sit on both sides of each threshold: S from 100, A from 70, B from 40, C from 10, and
// D below that, negative scores included.
INSTANTIATE_TEST_SUITE_P(Thresholds, RankTextTest,
                         ::testing::Values(RankCase{100, "S"}, RankCase{99, "A"}, RankCase{70, "A"},
                                           RankCase{69, "B"}, RankCase{40, "B"}, RankCase{39, "C"},
                                           RankCase{10, "C"}, RankCase{9, "D"}, RankCase{-5, "D"}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so -5 becomes ScoreMinus5.
                             const int s = info.param.score;
                             return "Score" +
                                    (s < 0 ? "Minus" + std::to_string(-s) : std::to_string(s));
                         });

TEST_F(UIEndMenusTest, RankTextIncludesTheLifeBonusOfTheGoal) {
    // 30 points alone would be a C; the bonus of 75 is what lifts the score over the 100 an S
    // needs.
    score->AddScore(30);
    Complete();
    const auto* image = Find("RankText")->GetComponent<engine::Image>();
    EXPECT_NE(image->sprite()->name().find("Rank_S.png"), std::string::npos)
        << "30 points and three lives left make 105";
}

// While time stands still behind the end menus, their particles still drift: an
// effect that stops with the clock looks like a frozen frame.
TEST_F(UIEndMenusTest, TheCompletedMenusSparklesMoveWhileTimeIsStopped) {
    Complete();
    auto* sparkles = Find("Sparkles")->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(sparkles, nullptr);
    Step(30);
    EXPECT_GT(sparkles->particleCount(), 0) << "nothing emitted in half a second of stopped time";
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(UIEndMenusTest, TheFailedMenusEmbersMoveWhileTimeIsStopped) {
    Fail();
    // Unlike Complete(), Fail() does not check the clock itself. With time running, the particle
    // count below would prove nothing.
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0);
    auto* embers = Find("Embers")->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(embers, nullptr);
    Step(30);
    EXPECT_GT(embers->particleCount(), 0) << "nothing emitted in half a second of stopped time";
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
