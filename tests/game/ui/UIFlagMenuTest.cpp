/*
 * Checks the flag menu that a cancelled charge opens, and the flag and life counters beside it.
 * The first suite drives a real level, through InputManager calls or pointer events, and takes the
 * player through Move and Charge back to Idle before it uses the menu. Presses and releases are
 * spread over frames, and each state is awaited before the next input. Two parameterized suites
 * create the menu directly and measure where it stands: by device profile, and by finger position,
 * screen size and safe area.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/PlatformEvents.h"
#include "engine/services/Device.h"
#include "engine/services/UsageEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/input/InputManager.h"
#include "game/level/FlagManager.h"
#include "game/player/PlayerInfoManager.h"
#include "game/ui/levelmenus/UIFlagMenu.h"
#include "support/CaseName.h"
#include "support/HudFixture.h"
#include "support/UiScene.h"

using namespace Quillon::Dunmere;
using States = PlayerMoveController::States;

namespace {

class UIFlagMenuTest : public testing_support::HudFixture {
protected:
    UIFlagMenuTest() : HudFixture(true) {}
    void SetUp() override {
        // The recorded events are shared by the whole process, so an earlier test's entries could
        // otherwise pass for this one's.
        engine::UsageEvents::ClearRecorded();
        LoadLevel();
        PlayUntilPauseButton();
        flags = FlagManager::Instance();
        input = InputManager::Instance();
        ASSERT_TRUE(flags && input);
        // CancelACharge() and the taps below start a run, which needs a player standing in Idle.
        ASSERT_TRUE(StepUntil([&] { return PlayerState() == States::Idle; }));
    }
    States PlayerState() const {
        const PlayerInfoManager* player = core->CurrentPlayerInfo();
        // With no player the state reads as Dead, so a wait for Idle, Move or Charge keeps
        // stepping until one exists.
        return player ? player->CurrentState() : States::Dead;
    }
    // Tests the condition before each frame and once more after the last, so a condition that
    // already holds costs no frame. A limit of 10 means at most 10 frames and 11 checks; the
    // default of 300 is five seconds at 60 frames a second.
    bool StepUntil(const std::function<bool()>& done, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // A tap starts the run; a held press that moved cancels the charge into Idle.
    void CancelACharge() {
        // No pointer moves here. The distance of -1 makes the held press count as moved, while
        // tests that want a plain tap set 1e6f instead.
        input->SetDragDistance(-1);
        input->ClickDown();
        Step();
        input->ClickUp();
        // The second press must wait for Move, since a press during the run is what starts a
        // charge.
        ASSERT_TRUE(StepUntil([&] { return PlayerState() == States::Move; }));
        input->ClickDown();
        ASSERT_TRUE(StepUntil([&] { return PlayerState() == States::Charge; }));
        Step(3);
        input->ClickUp();
        Step();
        ASSERT_EQ(PlayerState(), States::Idle);
    }
    // Returns null while no menu hangs under the root, which tests use to show that none is open.
    UIFlagMenu* OpenMenu() const {
        return Find("FlagMenuRoot")->GetComponentInChildren<UIFlagMenu>();
    }
    // Asks for the state's tag, not its name. The opening and closing states do not carry it, so
    // this is false during both animations.
    bool MenuInStandby(UIFlagMenu& menu) const {
        return menu.GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsTag(
            "Standby");
    }
    engine::Button* ButtonOf(UIFlagMenu& menu, const char* name) const {
        return menu.transform()
            .Find("Body")
            ->Find(name)
            ->gameObject()
            .GetComponent<engine::Button>();
    }
    // The reference points at the text component's own string, so compare it at once rather than
    // keep it across a Step().
    const std::string& CountText(const char* counter) const {
        return Find(counter)->GetComponentInChildren<engine::Text>()->text();
    }

    FlagManager* flags = nullptr;
    InputManager* input = nullptr;
};

TEST_F(UIFlagMenuTest, ACancelledChargeOpensItAndItsButtonsPlantAndBreakFlags) {
    // Without this check, a menu left open from the start would pass for one opened by the charge.
    ASSERT_EQ(OpenMenu(), nullptr);
    CancelACharge();
    UIFlagMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    engine::Button* flag = ButtonOf(*menu, "FlagButton");
    engine::Button* breakFlag = ButtonOf(*menu, "BreakFlagButton");
    Step();
    EXPECT_FALSE(flag->interactable()) << "not usable while it animates in";
    ASSERT_TRUE(StepUntil([&] { return MenuInStandby(*menu); }));
    // The wait ends on the frame that reaches Standby; one more frame lets the buttons follow the
    // new state.
    Step();
    EXPECT_TRUE(flag->interactable());
    EXPECT_FALSE(breakFlag->interactable()) << "no flag planted yet";
    EXPECT_EQ(CountText("FlagCount"), "2");

    ASSERT_TRUE(Click(&menu->gameObject(), "Body/FlagButton"));
    EXPECT_TRUE(flags->Flagging());
    EXPECT_EQ(flags->FlagCount(), 1);
    // back() on an empty list is undefined, so the test has to stop here if nothing was recorded.
    ASSERT_FALSE(engine::UsageEvents::Recorded().empty());
    EXPECT_NE(engine::UsageEvents::Recorded().back().data.find("UseFlag"), std::string::npos);
    Step();
    EXPECT_TRUE(breakFlag->interactable());
    // Planting took one of the two flags, and the counter shows it after the frame stepped above.
    EXPECT_EQ(CountText("FlagCount"), "1");

    ASSERT_TRUE(Click(&menu->gameObject(), "Body/BreakFlagButton"));
    EXPECT_FALSE(flags->Flagging());
    EXPECT_EQ(flags->FlagCount(), 1) << "breaking a flag does not give it back";
    Step();
    EXPECT_FALSE(breakFlag->interactable());
}

TEST_F(UIFlagMenuTest, LeavingIdleClosesItAndTheClosingAnimationRemovesIt) {
    CancelACharge();
    // The menu is destroyed during this test, and a Ref turns false when that happens.
    engine::Ref<UIFlagMenu> menu = OpenMenu();
    ASSERT_TRUE(StepUntil([&] { return MenuInStandby(*menu); }));
    // A distance this large keeps the press a tap, which starts a run and so takes the player out
    // of Idle.
    input->SetDragDistance(1e6f);
    input->ClickDown();
    Step();
    input->ClickUp();
    ASSERT_TRUE(StepUntil([&] { return menu && menu->Ending(); }, 10));
    // Two frames are enough for the buttons to react, yet few enough that the closing menu still
    // exists to be asked.
    Step(2);
    EXPECT_FALSE(ButtonOf(*menu, "FlagButton")->interactable()) << "closing states are not Standby";
    EXPECT_TRUE(StepUntil([&] { return !menu; }, 60)) << "removed at the end of its closing";
}

TEST_F(UIFlagMenuTest, WithNoFlagsLeftTheFlagButtonStaysOff) {
    // Both flags are used up, the second while the first is still planted. The count goes from 2
    // to 0 and one flag stays in place, so breaking remains possible.
    flags->SetFlag();
    flags->SetFlag();
    ASSERT_EQ(flags->FlagCount(), 0);
    CancelACharge();
    UIFlagMenu* menu = OpenMenu();
    ASSERT_TRUE(StepUntil([&] { return MenuInStandby(*menu); }));
    Step();
    EXPECT_FALSE(ButtonOf(*menu, "FlagButton")->interactable());
    EXPECT_TRUE(ButtonOf(*menu, "BreakFlagButton")->interactable());
}

// The whole way from the finger: a run started by a tap, a charge dragged and let go, and
// the menu the cancelled charge opens stands centred where the finger let go.
TEST_F(UIFlagMenuTest, ADraggedChargeOpensItWhereTheFingerLetGo) {
    using Kind = engine::PlatformEvent::Kind;
    auto pointer = [](Kind kind, engine::Vector2 at) {
        engine::PlatformEvents::Push({kind, at, 0, {}});
    };
    pointer(Kind::PointerDown, {540, 900});
    Step();
    // The release is pushed a frame after the press, so the two are handled as separate steps of
    // one tap.
    pointer(Kind::PointerUp, {540, 900});
    ASSERT_TRUE(StepUntil([&] { return PlayerState() == States::Move; }));
    pointer(Kind::PointerDown, {540, 900});
    ASSERT_TRUE(StepUntil([&] { return PlayerState() == States::Charge; }));
    pointer(Kind::PointerMove, {700, 1000});
    Step();
    pointer(Kind::PointerMove, {800, 1200});
    Step(2);
    pointer(Kind::PointerUp, {800, 1200});
    Step();
    ASSERT_EQ(PlayerState(), States::Idle);
    UIFlagMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    const engine::Rect at = menu->GetComponent<engine::RectTransform>()->ScreenRect();
    // The finger is far enough from the screen's edges that the menu needs no shift and must be
    // centred on it to within half a pixel.
    EXPECT_NEAR(at.center().x, 800, 0.5f);
    EXPECT_NEAR(at.center().y, 1200, 0.5f);
    ASSERT_TRUE(StepUntil([&] { return MenuInStandby(*menu); }));
    Step();
    // The buttons answer where they are drawn: a tap on the flag button plants a flag.
    const engine::Vector2 flag =
        ButtonOf(*menu, "FlagButton")->GetComponent<engine::RectTransform>()->ScreenRect().center();
    pointer(Kind::PointerDown, flag);
    Step();
    pointer(Kind::PointerUp, flag);
    Step();
    EXPECT_TRUE(flags->Flagging());
    EXPECT_EQ(PlayerState(), States::Idle) << "the tap went to the menu, not to the run";
}

TEST_F(UIFlagMenuTest, AMenuOpenedWithoutAnIdlePlayerEndsOnItsFirstFrame) {
    input->SetDragDistance(1e6f);
    input->ClickDown();
    Step();
    input->ClickUp();
    ASSERT_TRUE(StepUntil([&] { return PlayerState() == States::Move; }));
    // The menu is created by hand because a player in Move has no cancelled charge to open one.
    menus->CreateFlagMenu();
    engine::Ref<UIFlagMenu> menu = OpenMenu();
    Step();
    EXPECT_TRUE(menu->Ending());
    EXPECT_TRUE(StepUntil([&] { return !menu; }, 60));
}

TEST_F(UIFlagMenuTest, LifeCounterFollowsTheLivesLeft) {
    EXPECT_EQ(CountText("LifeCount"), "3");
    core->CurrentPlayerInfo()->PlayerDead();
    // The life is not taken at once, so the test polls for up to 120 frames and then gives the
    // counter one more to write the new value.
    ASSERT_TRUE(StepUntil([&] { return core->CurrentPlayerLifeCount() == 2; }, 120));
    Step();
    EXPECT_EQ(CountText("LifeCount"), "2");
}

struct PlacementCase {
    const char* name;
    const char* profile;
    // Expected offset of the menu's top edge from its upper anchor in design pixels; negative
    // values lie below it.
    float top;
};

class FlagMenuPlacementTest : public testing_support::HudFixture,
                              public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(FlagMenuPlacementTest, NotchedScreensMoveItsTopEdgeDown) {
    LoadLevel(GetParam().profile);
    // No finger has touched the screen, so the menu takes its authored place and the profile alone
    // decides the offset.
    menus->CreateFlagMenu();
    Step();
    auto* rect = Find("FlagMenuRoot")->GetComponentInChildren<engine::RectTransform>(true);
    ASSERT_NE(rect, nullptr);
    auto* menuRect = Find("FlagMenu")->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(menuRect->offsetMax().y, GetParam().top);
}

// A missing profile behaves like "Others". The notched one puts the top edge 96.72 further down,
// at 126.72 instead of 30.
INSTANTIATE_TEST_SUITE_P(Profiles, FlagMenuPlacementTest,
                         ::testing::Values(PlacementCase{"NoProfile", "", -30},
                                           PlacementCase{"Others", "Others", -30},
                                           PlacementCase{"iPhoneXLike", "iPhoneXLike", -126.72f}),
                         testing_support::CaseName());

// The menu centres on the finger and moves only as far as it takes to stand whole inside
// what the device leaves free, 16 design pixels from its edge; after a tap it keeps its
// authored place at the top.
struct FingerCase {
    const char* name;
    int width, height;
    const char* profile;
    // Screen pixels in the order top, right, bottom, left: {141, 0, 102, 0} keeps 141 free at the
    // top and 102 at the bottom.
    engine::SafeAreaInsets safeArea;
    // Where a drag lets go; a case with dragged false does not use it.
    engine::Vector2 finger;
    bool dragged;
    engine::Vector2 centre;  // where the menu's middle lands, screen pixels, y up
};

class FlagMenuAtTheFingerTest : public testing_support::HudFixture,
                                public ::testing::WithParamInterface<FingerCase> {
protected:
    // Screen size and safe area are set in the constructor, so they are in place before the test
    // loads the level and lays out the menu.
    FlagMenuAtTheFingerTest() : screen(GetParam().width, GetParam().height) {
        engine::Screen::SetSafeArea(GetParam().safeArea);
    }
    // The safe area is global state and would otherwise carry over into the tests that follow.
    ~FlagMenuAtTheFingerTest() override { engine::Screen::SetSafeArea({}); }
    testing_support::ScopedScreen screen;
};

TEST_P(FlagMenuAtTheFingerTest, ItOpensAtTheFingerWholeInsideTheSafeArea) {
    const FingerCase& c = GetParam();
    LoadLevel(c.profile);
    using Kind = engine::PlatformEvent::Kind;
    // The press starts on the click panel in the middle and ends at the finger.
    const engine::Vector2 start{c.width * 0.5f, c.height * 0.35f};
    engine::PlatformEvents::Push({Kind::PointerDown, start, 0, {}});
    Step();
    // A tap ends where it began, so the move pushed below covers no distance and does not count as
    // a drag.
    const engine::Vector2 end = c.dragged ? c.finger : start;
    engine::PlatformEvents::Push({Kind::PointerMove, end, 0, {}});
    Step();
    engine::PlatformEvents::Push({Kind::PointerUp, end, 0, {}});
    Step();
    menus->CreateFlagMenu();
    Step();
    auto* menu = Find("FlagMenu");
    ASSERT_NE(menu, nullptr);
    const engine::Rect at = menu->GetComponent<engine::RectTransform>()->ScreenRect();
    // At 1080 x 1920 the menu's half size is 180 x 85 and the margin 16. A finger at (5, 5)
    // therefore gives a centre of 180 + 16 = 196 and 85 + 16 = 101. The tolerance also absorbs
    // expected values worked out from whole pixels, such as 137 for a notch of 137.28.
    EXPECT_NEAR(at.center().x, c.centre.x, 0.6f);
    EXPECT_NEAR(at.center().y, c.centre.y, 0.6f);
    const engine::SafeAreaInsets& kept = c.safeArea;
    // These bounds leave out the 16 pixel margin and ask just that the menu stays inside the safe
    // area; the 0.01 allows for float rounding.
    EXPECT_GE(at.xMin(), kept.left - 0.01f);
    EXPECT_GE(at.yMin(), kept.bottom - 0.01f);
    EXPECT_LE(at.xMax(), c.width - kept.right + 0.01f);
    EXPECT_LE(at.yMax(), c.height - kept.top + 0.01f);
    // The scene has no camera for the touch marker, which says so; nothing else may complain.
    EXPECT_EQ(log.ErrorCount(), ErrorsContaining("ClickHint on"));
}

// 1170 x 2532 draws the design at 1170 / 1080 screen pixels a design pixel: the menu's
// half size is 195 x 92.08 and the margin 17.33. A 16:9 desktop draws it at 0.5625.
INSTANTIATE_TEST_SUITE_P(
    Fingers, FlagMenuAtTheFingerTest,
    ::testing::Values(
        FingerCase{"Middle", 1080, 1920, "Others", {}, {540, 900}, true, {540, 900}},
        FingerCase{"BottomLeftCorner", 1080, 1920, "Others", {}, {5, 5}, true, {196, 101}},
        FingerCase{"TopRightCorner", 1080, 1920, "Others", {}, {1075, 1915}, true, {884, 1819}},
        FingerCase{"TallPhoneTop", 1080, 2340, "Others", {}, {540, 2340}, true, {540, 2239}},
        FingerCase{"SafeAreaTopRight",
                   1170,
                   2532,
                   "iPhoneXLike",
                   {141, 0, 102, 0},
                   {1170, 2532},
                   true,
                   {957.667f, 2281.583f}},
        FingerCase{"SafeAreaBottomLeft",
                   1170,
                   2532,
                   "iPhoneXLike",
                   {141, 0, 102, 0},
                   {0, 0},
                   true,
                   {212.333f, 211.417f}},
        // No safe area told: the notched profile keeps 126.72 design pixels (137 px) at the top.
        FingerCase{"NotchWithoutSafeArea",
                   1170,
                   2532,
                   "iPhoneXLike",
                   {},
                   {585, 2532},
                   true,
                   {585, 2285.583f}},
        FingerCase{
            "CutOutAtTheLeft", 1920, 1080, "Others", {0, 0, 0, 90}, {0, 540}, true, {200.25f, 540}},
        // A tap is no drag: the authored place, 30 below the top, centred.
        FingerCase{"AfterATap", 1080, 1920, "Others", {}, {100, 100}, false, {540, 1805}}),
    testing_support::CaseName());

}  // namespace
