#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/services/UsageEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/input/InputManager.h"
#include "game/level/FlagManager.h"
#include "game/player/PlayerInfoManager.h"
#include "game/ui/UIFlagMenu.h"
#include "support/CaseName.h"
#include "support/HudFixture.h"

using namespace Quillon::Dunmere;
using States = PlayerMoveController::States;

namespace {

class UIFlagMenuTest : public testing_support::HudFixture {
protected:
    UIFlagMenuTest() : HudFixture(true) {}
    void SetUp() override {
        engine::UsageEvents::ClearRecorded();
        LoadLevel();
        PlayUntilPauseButton();
        flags = FlagManager::Instance();
        input = InputManager::Instance();
        ASSERT_TRUE(flags && input);
        ASSERT_TRUE(StepUntil([&] { return PlayerState() == States::Idle; }));
    }
    States PlayerState() const {
        const PlayerInfoManager* player = core->CurrentPlayerInfo();
        return player ? player->CurrentState() : States::Dead;
    }
    bool StepUntil(const std::function<bool()>& done, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // A tap starts the run; a held press that moved cancels the charge into Idle.
    void CancelACharge() {
        input->SetDragDistance(-1);
        input->ClickDown();
        Step();
        input->ClickUp();
        ASSERT_TRUE(StepUntil([&] { return PlayerState() == States::Move; }));
        input->ClickDown();
        ASSERT_TRUE(StepUntil([&] { return PlayerState() == States::Charge; }));
        Step(3);
        input->ClickUp();
        Step();
        ASSERT_EQ(PlayerState(), States::Idle);
    }
    UIFlagMenu* OpenMenu() const {
        return Find("FlagMenuRoot")->GetComponentInChildren<UIFlagMenu>();
    }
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
    const std::string& CountText(const char* counter) const {
        return Find(counter)->GetComponentInChildren<engine::Text>()->text();
    }

    FlagManager* flags = nullptr;
    InputManager* input = nullptr;
};

TEST_F(UIFlagMenuTest, ACancelledChargeOpensItAndItsButtonsPlantAndBreakFlags) {
    ASSERT_EQ(OpenMenu(), nullptr);
    CancelACharge();
    UIFlagMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    engine::Button* flag = ButtonOf(*menu, "FlagButton");
    engine::Button* breakFlag = ButtonOf(*menu, "BreakFlagButton");
    Step();
    EXPECT_FALSE(flag->interactable()) << "not usable while it animates in";
    ASSERT_TRUE(StepUntil([&] { return MenuInStandby(*menu); }));
    Step();
    EXPECT_TRUE(flag->interactable());
    EXPECT_FALSE(breakFlag->interactable()) << "no flag planted yet";
    EXPECT_EQ(CountText("FlagCount"), "2");

    ASSERT_TRUE(Click(&menu->gameObject(), "Body/FlagButton"));
    EXPECT_TRUE(flags->Flagging());
    EXPECT_EQ(flags->FlagCount(), 1);
    ASSERT_FALSE(engine::UsageEvents::Recorded().empty());
    EXPECT_NE(engine::UsageEvents::Recorded().back().data.find("UseFlag"), std::string::npos);
    Step();
    EXPECT_TRUE(breakFlag->interactable());
    EXPECT_EQ(CountText("FlagCount"), "1");

    ASSERT_TRUE(Click(&menu->gameObject(), "Body/BreakFlagButton"));
    EXPECT_FALSE(flags->Flagging());
    EXPECT_EQ(flags->FlagCount(), 1) << "breaking a flag does not give it back";
    Step();
    EXPECT_FALSE(breakFlag->interactable());
}

TEST_F(UIFlagMenuTest, LeavingIdleClosesItAndTheClosingAnimationRemovesIt) {
    CancelACharge();
    engine::Ref<UIFlagMenu> menu = OpenMenu();
    ASSERT_TRUE(StepUntil([&] { return MenuInStandby(*menu); }));
    input->SetDragDistance(1e6f);
    input->ClickDown();
    Step();
    input->ClickUp();
    ASSERT_TRUE(StepUntil([&] { return menu && menu->Ending(); }, 10));
    Step(2);
    EXPECT_FALSE(ButtonOf(*menu, "FlagButton")->interactable()) << "closing states are not Standby";
    EXPECT_TRUE(StepUntil([&] { return !menu; }, 60)) << "removed at the end of its closing";
}

TEST_F(UIFlagMenuTest, WithNoFlagsLeftTheFlagButtonStaysOff) {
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

TEST_F(UIFlagMenuTest, AMenuOpenedWithoutAnIdlePlayerEndsOnItsFirstFrame) {
    input->SetDragDistance(1e6f);
    input->ClickDown();
    Step();
    input->ClickUp();
    ASSERT_TRUE(StepUntil([&] { return PlayerState() == States::Move; }));
    menus->CreateFlagMenu();
    engine::Ref<UIFlagMenu> menu = OpenMenu();
    Step();
    EXPECT_TRUE(menu->Ending());
    EXPECT_TRUE(StepUntil([&] { return !menu; }, 60));
}

TEST_F(UIFlagMenuTest, LifeCounterFollowsTheLivesLeft) {
    EXPECT_EQ(CountText("LifeCount"), "3");
    core->CurrentPlayerInfo()->PlayerDead();
    ASSERT_TRUE(StepUntil([&] { return core->CurrentPlayerLifeCount() == 2; }, 120));
    Step();
    EXPECT_EQ(CountText("LifeCount"), "2");
}

struct PlacementCase {
    const char* name;
    const char* profile;
    float top;
};

class FlagMenuPlacementTest : public testing_support::HudFixture,
                              public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(FlagMenuPlacementTest, NotchedScreensMoveItsTopEdgeDown) {
    LoadLevel(GetParam().profile);
    menus->CreateFlagMenu();
    Step();
    auto* rect = Find("FlagMenuRoot")->GetComponentInChildren<engine::RectTransform>(true);
    ASSERT_NE(rect, nullptr);
    auto* menuRect = Find("FlagMenu")->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(menuRect->offsetMax().y, GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(Profiles, FlagMenuPlacementTest,
                         ::testing::Values(PlacementCase{"NoProfile", "", -30},
                                           PlacementCase{"Others", "Others", -30},
                                           PlacementCase{"iPhoneXLike", "iPhoneXLike", -126.72f}),
                         testing_support::CaseName());

}  // namespace
