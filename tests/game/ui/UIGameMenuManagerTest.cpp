/*
 * Checks the manager that holds the in-level menus and creates the pause button and the flag
 * menus. Most tests load a level without playing it, create the button by hand and then look at
 * its place, its replacement or what a back key does to time and the pause menu. The blocked cases
 * set up one obstacle each and expect the key to change nothing. The last test needs no level and
 * runs two managers in a bare runtime to see which one holds the shared slot.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/hud/UIPauseButton.h"
#include "game/ui/levelmenus/UIFlagMenu.h"
#include "support/CaseName.h"
#include "support/HudFixture.h"

using namespace Quillon::Dunmere;

namespace {

struct LayoutCase {
    const char* name;
    const char* profile;
    float top;  // the button's offset below the top of the screen
};

// There is no SetUp() here: the test loads the level itself, because the device profile comes from
// its parameter.
class PauseButtonLayoutTest : public testing_support::HudFixture,
                              public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PauseButtonLayoutTest, DeviceProfilePicksTheTemplate) {
    LoadLevel(GetParam().profile);
    menus->CreatePauseButton();
    engine::GameObject* button = menus->CurrentPauseButtonObject();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->transform().parent(), &Find("PauseButtonRoot")->transform());
    // The manager hands out the button both as an object and as a component, and the two must
    // belong to the same button.
    EXPECT_EQ(menus->CurrentPauseButton(), button->GetComponent<engine::Button>());
    ASSERT_NE(button->GetComponent<UIPauseButton>(), nullptr);
    EXPECT_FLOAT_EQ(button->GetComponent<engine::RectTransform>()->anchoredPosition().y,
                    GetParam().top);
    EXPECT_EQ(log.ErrorCount(), 0);
}

// The notched profile's button sits where the others' does: the level's frame
// (GamePlayCameraSettingsController) keeps the notch clear of the whole HUD.
INSTANTIATE_TEST_SUITE_P(Profiles, PauseButtonLayoutTest,
                         ::testing::Values(LayoutCase{"NoProfile", "", -40},
                                           LayoutCase{"Others", "Others", -40},
                                           LayoutCase{"iPhoneXLike", "iPhoneXLike", -40}),
                         testing_support::CaseName());

class UIGameMenuManagerTest : public testing_support::HudFixture {
protected:
    // Stops short of playing, so no pause button exists until a test creates one.
    void SetUp() override { LoadLevel(); }
    engine::GameObject* PauseMenu() const { return menus->GamePauseMenu(); }
};

TEST_F(UIGameMenuManagerTest, MenusStartHiddenAndPauseButtonCallsWithoutOneDoNothing) {
    for (engine::GameObject* menu :
         {menus->GamePauseMenu(), menus->GameFailedMenu(), menus->GameCompletedMenu(),
          menus->GameCompletedMenuBackground()}) {
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->activeSelf()) << menu->name();
    }
    // With no button to act on, both calls and the key press must pass without an error, a sound
    // or a change of time.
    menus->SetPauseButtonInteractable(false);
    menus->ClearPauseButton();
    PressKey("Escape");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(PauseMenu()->activeSelf());
    EXPECT_EQ(ButtonSounds(), 0);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(UIGameMenuManagerTest, ClearRemovesTheButtonAndASecondCreateReplacesIt) {
    menus->CreatePauseButton();
    engine::Ref<engine::GameObject> first = menus->CurrentPauseButtonObject();
    menus->CreatePauseButton();
    EXPECT_EQ(ErrorsContaining("a pause button already exists; replacing it"), 1);
    // No frame is stepped after the second create, so the old button has to be gone as soon as it
    // is replaced.
    EXPECT_FALSE(first);
    ASSERT_NE(menus->CurrentPauseButtonObject(), nullptr);
    menus->ClearPauseButton();
    Step();
    EXPECT_EQ(menus->CurrentPauseButtonObject(), nullptr);
    EXPECT_EQ(menus->CurrentPauseButton(), nullptr);
    EXPECT_EQ(Find("PauseButton"), nullptr);
}

TEST_F(UIGameMenuManagerTest, BackKeyDuringPlayStopsTimeOpensPauseAndClicksOnce) {
    menus->CreatePauseButton();
    // Both keys go through one level in turn, which also shows that pausing works again after a
    // continue.
    for (const char* key : {"Escape", "Menu"}) {
        PressKey(key);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << key;
        EXPECT_TRUE(PauseMenu()->activeSelf()) << key;
        EXPECT_EQ(ButtonSounds(), 1) << key;
        // Put the level back as the pause menu's continue does.
        PauseMenu()->SetActive(false);
        time->RecoverTimeScale();
        // The first key's sound object would still be counted on the second pass, where exactly
        // one is expected again.
        for (engine::GameObject* o : rt->activeScene().AllObjects())
            if (o->name() == "ButtonSound") engine::Destroy(o);
        Step();
    }
    // A second stop without the recovery in between would be reported as this error.
    EXPECT_FALSE(log.Contains("SetTimeScaleError"));
}

enum class Block { NonInteractable, PauseOpen, FailedOpen, CompletedOpen };
// Indexed by the value of Block, so the names must keep the enum's order and grow with it.
const char* const kBlockNames[] = {"NonInteractable", "PauseOpen", "FailedOpen", "CompletedOpen"};

class BackKeyBlockedTest : public testing_support::HudFixture,
                           public ::testing::WithParamInterface<Block> {};

TEST_P(BackKeyBlockedTest, DoesNothing) {
    LoadLevel();
    menus->CreatePauseButton();
    // Each case adds a single obstacle to a button that would otherwise answer. The menus are
    // activated directly, which leaves time at 1, so the check below shows whether the key stopped
    // it.
    switch (GetParam()) {
        case Block::NonInteractable:
            menus->SetPauseButtonInteractable(false);
            break;
        case Block::PauseOpen:
            menus->GamePauseMenu()->SetActive(true);
            break;
        case Block::FailedOpen:
            menus->GameFailedMenu()->SetActive(true);
            break;
        case Block::CompletedOpen:
            menus->GameCompletedMenu()->SetActive(true);
            break;
    }
    PressKey("Escape");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // The pause menu may be open just in the case that opened it, where Escape must not close it
    // either.
    EXPECT_EQ(menus->GamePauseMenu()->activeSelf(), GetParam() == Block::PauseOpen);
    EXPECT_FALSE(log.Contains("SetTimeScaleError"));
}

INSTANTIATE_TEST_SUITE_P(Cases, BackKeyBlockedTest,
                         ::testing::Values(Block::NonInteractable, Block::PauseOpen,
                                           Block::FailedOpen, Block::CompletedOpen),
                         [](const auto& info) {
                             return kBlockNames[static_cast<int>(info.param)];
                         });

TEST_F(UIGameMenuManagerTest, FlagMenusSpawnUnderTheirRootAndMayStack) {
    menus->CreateFlagMenu();
    menus->CreateFlagMenu();
    auto flagMenus = Find("FlagMenuRoot")->GetComponentsInChildren<UIFlagMenu>();
    // Unlike a second pause button, a second flag menu does not replace the first.
    EXPECT_EQ(flagMenus.size(), 2u);
}

TEST(UIGameMenuManagerUniqueTest, ASecondManagerInTheSceneIsReportedAndTheLaterOneHoldsTheSlot) {
    engine::LogCapture log;
    engine::Runtime rt;
    rt.CreateEmptyScene("Menus");
    rt.CreateGameObject("First")->AddComponent<UIGameMenuManager>();
    auto* second = rt.CreateGameObject("Second")->AddComponent<UIGameMenuManager>();
    // One frame is enough for both managers to start up and for the clash to be reported, once for
    // the pair.
    rt.Frame(1 / 60.f);
    EXPECT_EQ(log.Count("Unique Instance Error"), 1);
    EXPECT_EQ(UIGameMenuManager::Instance(), second);
    EXPECT_EQ(IUIGameMenuManager::Current(), second) << "the level controller's seam agrees";
}

}  // namespace
