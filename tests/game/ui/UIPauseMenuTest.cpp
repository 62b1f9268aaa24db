/*
 * Drives the pause menu of a loaded level with clicks, back keys and application pauses, and
 * checks that time stops, restarts once and leaves the right scene active. SetUp plays until the
 * pause button exists and then keeps the menu object and its animator for the tests. A typical
 * test opens the menu, clicks buttons by their path below it, and steps frames until an animator
 * state is reached or the menu has closed. The counters ButtonSounds and recovered then show
 * whether an action took effect once, or not at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "support/CaseName.h"
#include "support/HudFixture.h"
#include "support/UiScene.h"

using namespace Quillon::Dunmere;

namespace {

class UIPauseMenuTest : public testing_support::HudFixture {
protected:
    // The level has to run until the pause button appears, because the tests click that button. A
    // fatal failure in SetUp keeps gtest from running the test body, so the tests use animator
    // without checking it.
    void SetUp() override {
        LoadLevel();
        PlayUntilPauseButton();
        pause = menus->GamePauseMenu();
        animator = AnimatorOf(pause.Get());
        ASSERT_NE(animator, nullptr);
    }
    void OpenByButton() {
        ASSERT_TRUE(Click(menus->CurrentPauseButtonObject(), ""));
        ASSERT_TRUE(RunUntilState(*animator, "PauseMenu_Standby"));
    }
    bool InState(const char* state) const {
        return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // Steps until the menu is inactive or its object is gone, for at most 240 frames. The
    // reference is tested before activeSelf because quitting destroys the menu with its scene.
    // Running out of frames is no failure here; the caller's own checks have to notice it.
    void RunUntilClosed() {
        for (int i = 0; i < 240 && pause && pause->activeSelf(); ++i) Step();
    }
    void ExpectNoTimeErrors() const {
        EXPECT_FALSE(log.Contains("SetTimeScaleError"));
        EXPECT_FALSE(log.Contains("RecoverTimeScaleError"));
    }

    // Weak: the quit path ends with the scene gone, menu and all.
    engine::Ref<engine::GameObject> pause;
    engine::Animator* animator = nullptr;
};

TEST_F(UIPauseMenuTest, PauseButtonStopsTimeAndTheMenuAnimatesInRealTime) {
    ASSERT_TRUE(Click(menus->CurrentPauseButtonObject(), ""));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_EQ(ButtonSounds(), 1) << "the button's own click";
    EXPECT_TRUE(RunUntilState(*animator, "PauseMenu_Standby", 30))
        << "the opening runs on the unscaled clock while time stands still";
    ExpectNoTimeErrors();
}

struct ExitCase {
    const char* name;
    // Paths below the menu's root, clicked in this order; the last click is the one that leaves
    // the menu.
    std::vector<const char*> buttons;
    const char* scene;  // the scene active once the menu is gone
};

class PauseExitTest : public UIPauseMenuTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(PauseExitTest, RestartsTimeExactlyOnce) {
    OpenByButton();
    for (const char* button : GetParam().buttons) {
        ASSERT_TRUE(Click(pause.Get(), button)) << button;
        // Wait for the next page, or for the menu to go.
        for (int i = 0; i < 30; ++i) Step();
    }
    RunUntilClosed();
    // Extra frames after the closing, so that a second restart arriving late would show up as a
    // count of 2.
    Step(2);
    EXPECT_EQ(recovered, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(ActiveSceneName(), GetParam().scene);
    ExpectNoTimeErrors();
}

// Return leaves with one click, while Retry and Quit each need the Yes of their confirmation page.
// Return and Retry both end in HudLevel, so for these two the scene name alone cannot tell the
// exits apart.
INSTANTIATE_TEST_SUITE_P(
    Exits, PauseExitTest,
    ::testing::Values(
        ExitCase{"Return", {"Window/MainPage/ReturnButton"}, "HudLevel"},
        ExitCase{
            "Retry", {"Window/MainPage/RetryButton", "Window/RetryPage/YesButton"}, "HudLevel"},
        ExitCase{"Quit", {"Window/MainPage/QuitButton", "Window/QuitPage/YesButton"}, "MainMenu"}),
    testing_support::CaseName());

TEST_F(UIPauseMenuTest, ContinueHidesTheMenuAndGivesThePauseButtonBack) {
    OpenByButton();
    ASSERT_TRUE(Click(pause.Get(), "Window/MainPage/ReturnButton"));
    RunUntilClosed();
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_TRUE(menus->CurrentPauseButton()->interactable());
    Step(3);
    EXPECT_GT(engine::Time::time(), 0) << "the game clock runs again";
}

TEST_F(UIPauseMenuTest, RetryClearsThePauseButtonAndTheSpawnBringsItBack) {
    OpenByButton();
    ASSERT_TRUE(Click(pause.Get(), "Window/MainPage/RetryButton"));
    ASSERT_TRUE(RunUntilState(*animator, "PauseMenu_Retry_Standby"));
    ASSERT_TRUE(Click(pause.Get(), "Window/RetryPage/YesButton"));
    RunUntilClosed();
    // After a retry there is no pause button at all until the spawn creates one, so code that runs
    // in between has to expect null here.
    EXPECT_EQ(menus->CurrentPauseButton(), nullptr);
    EXPECT_EQ(recovered, 1);
    // At 60 frames a second these 180 frames make 3 s, a quarter of a second more than the 2.75 s
    // after which the button is due.
    Step(3 * 60);
    EXPECT_NE(menus->CurrentPauseButton(), nullptr) << "created again after 2.75 s of play";
}

TEST_F(UIPauseMenuTest, QuitRestartsTimeBeforeTheMainMenuLoads) {
    OpenByButton();
    ASSERT_TRUE(Click(pause.Get(), "Window/MainPage/QuitButton"));
    ASSERT_TRUE(RunUntilState(*animator, "PauseMenu_Quit_Standby"));
    ASSERT_TRUE(Click(pause.Get(), "Window/QuitPage/YesButton"));
    // Stops at the first frame with a load pending. The checks below thus see the clock before the
    // main menu replaces the level, which shows that the restart comes first and is not a
    // by-product of the new scene.
    for (int i = 0; i < 60 && !rt->hasPendingSceneLoad(); ++i) Step();
    ASSERT_TRUE(rt->hasPendingSceneLoad());
    EXPECT_EQ(recovered, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(UIPauseMenuTest, NoOnAConfirmationPageReturnsToTheMainPage) {
    OpenByButton();
    ASSERT_TRUE(Click(pause.Get(), "Window/MainPage/QuitButton"));
    ASSERT_TRUE(RunUntilState(*animator, "PauseMenu_Quit_Standby"));
    EXPECT_FALSE(Click(pause.Get(), "Window/MainPage/ReturnButton")) << "the main page is hidden";
    ASSERT_TRUE(Click(pause.Get(), "Window/QuitPage/NoButton"));
    ASSERT_TRUE(RunUntilState(*animator, "PauseMenu_Standby"));
    EXPECT_TRUE(pause->activeSelf());
    // Going to a confirmation and back is no exit, so time must still be stopped and no restart
    // counted.
    EXPECT_EQ(recovered, 0);
}

struct KeyCase {
    const char* name;
    const char* key;
    const char* page;    // "" for the main page, else the confirmation to open first
    // The word "closed" is no animator state but a marker the test compares with: it then waits
    // for the menu to go instead of for a state.
    const char* target;  // state after the key
};

class PauseBackKeyTest : public UIPauseMenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PauseBackKeyTest, ActsLikeReturnOnTheMainPageAndLikeNoOnAConfirmation) {
    OpenByButton();
    if (*GetParam().page) {
        ASSERT_TRUE(Click(pause.Get(), GetParam().page));
        // The standby state to wait for follows from the opener's path:
        // "Window/MainPage/RetryButton" contains "Retry" and gives PauseMenu_Retry_Standby, and a
        // path without it gives PauseMenu_Quit_Standby. A case for a third page would need its own
        // branch.
        ASSERT_TRUE(
            RunUntilState(*animator, std::string(GetParam().page).find("Retry") != std::string::npos
                                         ? "PauseMenu_Retry_Standby"
                                         : "PauseMenu_Quit_Standby"));
    }
    // Taken after the opening clicks, which have made sounds of their own, so the difference
    // measures the key alone.
    const int sounds = ButtonSounds();
    PressKey(GetParam().key);
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    if (std::string(GetParam().target) == "closed") {
        RunUntilClosed();
        EXPECT_FALSE(pause->activeSelf());
        EXPECT_EQ(recovered, 1);
    } else {
        EXPECT_TRUE(RunUntilState(*animator, GetParam().target));
        EXPECT_TRUE(pause->activeSelf());
    }
    ExpectNoTimeErrors();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PauseBackKeyTest,
    ::testing::Values(
        KeyCase{"EscapeOnTheMainPage", "Escape", "", "closed"},
        KeyCase{"MenuOnTheMainPage", "Menu", "", "closed"},
        KeyCase{"EscapeOnRetry", "Escape", "Window/MainPage/RetryButton", "PauseMenu_Standby"},
        KeyCase{"MenuOnQuit", "Menu", "Window/MainPage/QuitButton", "PauseMenu_Standby"}),
    testing_support::CaseName());

TEST_F(UIPauseMenuTest, BackKeyDuringATransitionDoesNothing) {
    ASSERT_TRUE(Click(menus->CurrentPauseButtonObject(), ""));
    Step();
    // Makes sure the key really lands in the opening animation; if the menu had already come to
    // rest, Escape would close it and the test would be about something else.
    ASSERT_TRUE(InState("PauseMenu_In"));
    const int sounds = ButtonSounds();
    PressKey("Escape");
    EXPECT_EQ(ButtonSounds(), sounds);
    ASSERT_TRUE(RunUntilState(*animator, "PauseMenu_Standby"));
    // Gives a close that was remembered from the early key half a second at 60 frames a second to
    // act before the menu is checked.
    Step(30);
    EXPECT_TRUE(pause->activeSelf()) << "no close was queued by the early key";
}

TEST_F(UIPauseMenuTest, ApplicationPauseDuringPlayOpensTheMenuAndContinueUndoesIt) {
    SendApplicationPause(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_FALSE(menus->CurrentPauseButton()->interactable());
    // The pause sent by the system makes one button sound, just as a click on the pause button
    // does.
    EXPECT_EQ(ButtonSounds(), 1);
    // Coming back to the application does not resume play: the menu goes on to its standby state
    // and Continue is still needed.
    SendApplicationPause(false);
    ASSERT_TRUE(RunUntilState(*animator, "PauseMenu_Standby"));
    ASSERT_TRUE(Click(pause.Get(), "Window/MainPage/ReturnButton"));
    RunUntilClosed();
    EXPECT_TRUE(menus->CurrentPauseButton()->interactable());
    EXPECT_EQ(recovered, 1);
    ExpectNoTimeErrors();
}

TEST_F(UIPauseMenuTest, ApplicationPauseWhileAlreadyPausedOnlyHoldsTheButton) {
    OpenByButton();
    // Time is already stopped by the button. This second pause must not add another stop to undo,
    // so one Continue still gives a single restart and no time scale error.
    SendApplicationPause(true);
    EXPECT_FALSE(menus->CurrentPauseButton()->interactable());
    EXPECT_TRUE(pause->activeSelf());
    ASSERT_TRUE(Click(pause.Get(), "Window/MainPage/ReturnButton"));
    RunUntilClosed();
    EXPECT_TRUE(menus->CurrentPauseButton()->interactable());
    EXPECT_EQ(recovered, 1);
    ExpectNoTimeErrors();
}

TEST_F(UIPauseMenuTest, ApplicationPauseIsIgnoredWhenTheButtonIsOffOrTheAttemptIsOver) {
    menus->SetPauseButtonInteractable(false);
    SendApplicationPause(true);
    EXPECT_FALSE(pause->activeSelf());
    core->PlayerAtGoal();
    // The button is made usable again so that the second refusal can come only from the attempt
    // being over, not from the condition tested first.
    menus->SetPauseButtonInteractable(true);
    SendApplicationPause(true);
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_EQ(ButtonSounds(), 0);
    ExpectNoTimeErrors();
}

// A double tap on Retry or Quit must not confirm it: each confirmation's Yes sits
// away from the button that opened the page.
TEST_F(UIPauseMenuTest, NoConfirmationsYesSitsUnderTheButtonThatOpenedIt) {
    OpenByButton();
    engine::Transform& window = pause->transform();
    // A missing object is recorded as a failure, and the default Rect then lets the loop go on to
    // the other pair instead of using a null pointer.
    auto rect = [&](const std::string& path) {
        engine::GameObject* o = testing_support::FindAtPath(window, path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<engine::RectTransform>()->ScreenRect() : engine::Rect{};
    };
    for (const auto& [opener, yes] :
         {std::pair{"Window/MainPage/RetryButton", "Window/RetryPage/YesButton"},
          std::pair{"Window/MainPage/QuitButton", "Window/QuitPage/YesButton"}}) {
        const engine::Rect a = rect(opener), b = rect(yes);
        // Two rectangles overlap when their ranges cross on both axes. The comparisons are strict,
        // so touching edges do not count: with x from 0 to 10 and from 10 to 20, 10 < 10 is false
        // and there is no overlap.
        const bool overlap = a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() &&
                             b.yMin() < a.yMax();
        EXPECT_FALSE(overlap) << yes << " lies under " << opener;
    }
}

}  // namespace
