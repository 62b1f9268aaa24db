// The pause menu without a pointer: its pages take the keys only while the
// menu rests in their standby states, each starting on its safe default.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "support/HudFixture.h"

namespace {

class UIMenuFocusTest : public testing_support::HudFixture {
protected:
    void SetUp() override {
        LoadLevel();
        PlayUntilPauseButton();
        pause = menus->GamePauseMenu();
        animator = AnimatorOf(pause);
        ASSERT_NE(animator, nullptr);
    }
    // Takes the name from the page's FocusGroup, so "none" stands both for a page without a group
    // and for a group that has nothing focused. The page must exist, since the result of Find is
    // used unchecked.
    std::string FocusedOn(const char* page) const {
        auto* group = Find(page)->GetComponent<engine::FocusGroup>();
        if (!group || !group->focused()) return "none";
        return group->focused()->gameObject().name();
    }

    engine::GameObject* pause = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(UIMenuFocusTest, KeysWaitForTheStandbyStateAndEachPageStartsOnItsDefault) {
    ASSERT_TRUE(Click(menus->CurrentPauseButtonObject(), ""));
    Step();
    EXPECT_EQ(FocusedOn("MainPage"), "none") << "the menu is still coming in";
    // Sent while no button is focused. The later wait for PauseMenu_Standby also depends on this
    // key having started no exit.
    PressKey("Return");
    EXPECT_TRUE(pause->activeSelf()) << "a key during the opening does nothing";
    ASSERT_TRUE(RunUntilState(*animator, "PauseMenu_Standby"));
    Step();
    EXPECT_EQ(FocusedOn("MainPage"), "ReturnButton") << "Continue";
    // Moves the focus from ReturnButton to RetryButton, so the next Return key opens the retry
    // page instead of continuing the game.
    PressKey("DownArrow");
    Step();
    EXPECT_EQ(FocusedOn("MainPage"), "RetryButton");
    PressKey("Return");
    ASSERT_TRUE(RunUntilState(*animator, "PauseMenu_Retry_Standby"));
    Step();
    EXPECT_EQ(FocusedOn("RetryPage"), "NoButton") << "the safe answer first";
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
