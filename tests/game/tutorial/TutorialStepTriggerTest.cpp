/*
 * Loads small tutorial levels with extra JSON objects in them, drives the character, orbs or
 * flags, and checks when the tutorial moves from one step to the next. TutorialLevel supplies the
 * level and its clock: a test makes a change, then runs frames through Seconds or Until so that
 * the components under test can react. Results are read back from recorded usage events, animator
 * state names, the click panel's active flag and captured log lines. The order inside a test
 * matters, since a component that looks once a frame has not seen a change until a frame has run
 * after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/UsageEvents.h"
#include "game/input/InputManager.h"
#include "game/level/FlagManager.h"
#include "game/level/GameCore.h"
#include "game/level/TimeManager.h"
#include "game/player/PlayerMoveController.h"
#include "game/stage/DestroyableObject.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialOrbNextTrigger.h"
#include "game/tutorial/TutorialSetNextTriggerByTargetDestroyed.h"
#include "game/tutorial/TutorialTouchExampleController.h"
#include "game/tutorial/TutorialTracePlayerCurrentState.h"
#include "game/tutorial/TutorialTracePlayerState.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/ScopedPrefs.h"
#include "support/TestContent.h"
#include "support/TutorialLevel.h"

using namespace Quillon::Dunmere;
using testing_support::TutorialLevel;
using States = PlayerMoveController::States;
using DestroyType = DestroyableObject::DestroyType;

namespace {

// Counts the recorded events whose kind is "tutorial_step"; the comparison adds 1 for a match and
// 0 otherwise. The result is a running total, so a test that makes two steps expects 2 after the
// second, and the tests need the record to hold no steps when they begin.
int Steps() {
    int n = 0;
    for (const auto& e : engine::UsageEvents::Recorded()) n += e.kind == "tutorial_step";
    return n;
}

// Both members are built before the test body makes its level and are destroyed after it, so the
// log also captures errors raised while the level loads or is torn down.
class TutorialStepTriggerTest : public ::testing::Test {
protected:
    testing_support::ScopedPrefs prefs;
    engine::LogCapture log;
};

// An orb on the floor beside the spawn, watched by both kinds of target trigger.
constexpr const char* kOrbAndTriggers = R"(,
    {"place": "templates/Pieces/Orb.json", "id": "orb", "active": true,
     "transform": {"position": [-1, 0]}},
    {"name": "Triggers", "components": [
      {"type": "TutorialSetNextTriggerByTargetDestroyed",
       "_tutorialController": {"ref": "tutorial", "component": "TutorialController"},
       "_destroyableObject": {"ref": "orb", "component": "DestroyableObject"}, "_delay": 1.5},
      {"type": "TutorialOrbNextTrigger",
       "_tutorialController": {"ref": "oldTutorial", "component": "TutorialController_Old"},
       "_destroyAbleObject": {"ref": "orb", "component": "DestroyableObject"}, "_delay": 0.5}]})";

// Both triggers watch the same orb with different delays, 1.5 s and 0.5 s, so one collection shows
// that they time themselves independently.
TEST_F(TutorialStepTriggerTest, ACollectedOrbLetsGoAndGatesThePanelUntilTheDelayIsOver) {
    TutorialLevel level(kOrbAndTriggers);
    PlayerMoveController& player = level.IdlePlayer();
    level.Tap();
    level.Until([&] { return player.CurrentState() == States::Move; }, 1);
    // The press is held, with no ClickUp after it, because a running character has to be charging
    // when the orb arrives. The let-go checked below must therefore come from the collection
    // itself.
    level.Input().ClickDown();
    level.Seconds(0.1f);
    ASSERT_EQ(player.CurrentState(), States::Charge);
    ASSERT_NE(level.Find("Orb"), nullptr);
    // The orb comes to the charging character and is collected in the next physics step.
    level.Find("Orb")->transform().SetPosition(player.transform().position());
    // One frame of 0.02 s is enough for the overlap to be noticed. A longer wait would blur the
    // collection time read below, from which the delay is measured.
    level.Seconds(0.02f);
    ASSERT_EQ(level.Find("Orb"), nullptr);
    const float collected = engine::Time::time();
    EXPECT_FALSE(level.Input().ClickPanel()) << "the press was let go";
    EXPECT_EQ(player.CurrentState(), States::Jump) << "so the charge jumped";
    EXPECT_FALSE(level.Find("ClickPanel")->activeSelf());

    // -1 marks a moment not seen yet. The loop runs at most 100 frames of 0.02 s, which is 2 s and
    // so longer than the 1.5 s delay, and it stops as soon as the panel is back.
    float stepped = -1, panelBack = -1;
    for (int frame = 0; frame < 100 && panelBack < 0; ++frame) {
        level.Seconds(0.02f);
        // The earlier trigger fires after 0.5 s but adds no "tutorial_step" event, so the first
        // count of 1 belongs to the 1.5 s trigger.
        if (stepped < 0 && Steps() == 1) stepped = engine::Time::time();
        if (level.Find("ClickPanel")->activeSelf()) panelBack = engine::Time::time();
    }
    // The clock is read after whole frames, so the step may show up to 0.02 s late; the extra
    // 0.001 leaves room for float rounding.
    EXPECT_NEAR(stepped - collected, 1.5f, 0.021f);
    // Exact equality of floats holds here because both values are the same clock reading, taken in
    // one pass of the loop. A panel that came back before the step would leave stepped at -1 and
    // fail.
    EXPECT_EQ(panelBack, stepped) << "the step and the panel come back in the same frame";
    EXPECT_EQ(level.StateOf("Tutorial"), "Step1");
    EXPECT_EQ(level.StateOf("OldPanels"), "Step1") << "the earlier trigger's shorter delay";
    // Each trigger removes its own component once it has fired, while the object that carried them
    // stays in the scene.
    EXPECT_EQ(level.Find("Triggers")->GetComponent<TutorialSetNextTriggerByTargetDestroyed>(),
              nullptr);
    EXPECT_EQ(level.Find("Triggers")->GetComponent<TutorialOrbNextTrigger>(), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(TutorialStepTriggerTest, TheDelayWaitsWhileTimeStandsStill) {
    TutorialLevel level(kOrbAndTriggers);
    level.IdlePlayer();
    // Destroying the orb with type Used counts as collecting it, without having to play the
    // character up to it. It must come before the time stop, so that the delay is already pending
    // when time freezes.
    level.Find("Orb")->GetComponent<DestroyableObject>()->DestroyObject(DestroyType::Used);
    TimeManager::Instance()->SetTimeScaleToZero();
    // Three seconds are twice the 1.5 s delay, so a delay counted in unscaled time would have
    // ended here.
    level.Seconds(3);
    EXPECT_EQ(Steps(), 0);
    TimeManager::Instance()->RecoverTimeScale();
    // Nearly the whole delay is still to run after the freeze, and 1.6 s covers all of its 1.5 s
    // with a few frames to spare.
    level.Seconds(1.6f);
    EXPECT_EQ(Steps(), 1);
}

// Three orbs out of the character's way; one trigger watches them all, as the step that
// asks for every orb does.
constexpr const char* kThreeOrbsAndTrigger = R"(,
    {"place": "templates/Pieces/Orb.json", "name": "OrbA", "id": "orbA", "active": true,
     "transform": {"position": [-3, 3]}},
    {"place": "templates/Pieces/Orb.json", "name": "OrbB", "id": "orbB", "active": true,
     "transform": {"position": [0, 3]}},
    {"place": "templates/Pieces/Orb.json", "name": "OrbC", "id": "orbC", "active": true,
     "transform": {"position": [3, 3]}},
    {"name": "Triggers", "components": [
      {"type": "TutorialSetNextTriggerByTargetDestroyed",
       "_tutorialController": {"ref": "tutorial", "component": "TutorialController"},
       "_destroyableObject": {"ref": "orbC", "component": "DestroyableObject"},
       "_moreDestroyableObjects": [{"ref": "orbA", "component": "DestroyableObject"},
                                   {"ref": "orbB", "component": "DestroyableObject"},
                                   {"ref": "orbA", "component": "DestroyableObject"}],
       "_delay": 1.0}]})";

// The order holds scene names such as "OrbA", which Find looks up, and not the ids such as "orbA"
// used by the JSON references. It must name all three orbs, because its last entry is the one
// expected to finish the step.
struct OrbOrderCase {
    const char* name;
    std::vector<const char*> order;
};

// The base fixture is already a gtest Test, so only the parameter interface is added to it;
// TestWithParam would bring in a second Test base.
class AllOrbsTest : public TutorialStepTriggerTest,
                    public ::testing::WithParamInterface<OrbOrderCase> {};

// The step ends a delay after its last orb, whichever that is; each orb before it
// leaves the step and the click panel as they were. OrbA listed twice counts once.
TEST_P(AllOrbsTest, TheStepWaitsForEveryOrbInAnyOrder) {
    TutorialLevel level(kThreeOrbsAndTrigger);
    level.IdlePlayer();
    const std::vector<const char*>& order = GetParam().order;
    // Stops before the last orb: with three names i takes 0 and 1. Writing the bound as i + 1 also
    // avoids the wrap of an unsigned size() - 1 on an empty list.
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        level.Find(order[i])->GetComponent<DestroyableObject>()->DestroyObject(DestroyType::Used);
        // Longer than the 1.0 s delay, so a delay wrongly started by an early orb would have ended
        // and been counted.
        level.Seconds(1.5f);
        EXPECT_EQ(Steps(), 0) << "after " << order[i];
        EXPECT_TRUE(level.Find("ClickPanel")->activeSelf()) << "after " << order[i];
    }
    level.Find(order.back())->GetComponent<DestroyableObject>()->DestroyObject(DestroyType::Used);
    level.Seconds(0.02f);
    EXPECT_FALSE(level.Find("ClickPanel")->activeSelf()) << "the last orb gates the panel";
    // With the frame above this makes 0.92 s since the last orb, just short of the 1.0 s delay.
    // The 0.2 s below brings it to 1.12 s, just past it.
    level.Seconds(0.9f);
    EXPECT_EQ(Steps(), 0) << "the delay runs from the last orb";
    level.Seconds(0.2f);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(level.StateOf("Tutorial"), "Step1");
    EXPECT_TRUE(level.Find("ClickPanel")->activeSelf());
    EXPECT_EQ(log.ErrorCount(), 0);
}

// The three orders put a different orb last each time: OrbC, which sits in the single target
// field, then OrbA, which is listed twice, then OrbB.
INSTANTIATE_TEST_SUITE_P(Orders, AllOrbsTest,
                         ::testing::Values(OrbOrderCase{"ListedOrder", {"OrbA", "OrbB", "OrbC"}},
                                           OrbOrderCase{"WatchedOneFirst",
                                                        {"OrbC", "OrbB", "OrbA"}},
                                           OrbOrderCase{"MiddleLast", {"OrbA", "OrbC", "OrbB"}}),
                         testing_support::CaseName());

// The type is a reason for removal other than Used, and the name labels the case in the test
// output.
struct RemovalCase {
    const char* name;
    DestroyType type;
};

class TargetRemovalTest : public TutorialStepTriggerTest,
                          public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(TargetRemovalTest, AnythingButUseLeavesBothTriggersWaiting) {
    TutorialLevel level(kOrbAndTriggers);
    level.IdlePlayer();
    level.Find("Orb")->GetComponent<DestroyableObject>()->DestroyObject(GetParam().type);
    // Past both delays, 0.5 s and 1.5 s, so a trigger that had started on this removal would have
    // fired by now.
    level.Seconds(3);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(level.StateOf("OldPanels"), "Step0");
    EXPECT_TRUE(level.Find("ClickPanel")->activeSelf());
    // A trigger that fires removes itself, so finding it still attached shows that it has not been
    // spent.
    EXPECT_NE(level.Find("Triggers")->GetComponent<TutorialOrbNextTrigger>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Types, TargetRemovalTest,
                         ::testing::Values(RemovalCase{"Other", DestroyType::Other},
                                           RemovalCase{"TimedOut", DestroyType::Time},
                                           RemovalCase{"Dead", DestroyType::Dead}),
                         testing_support::CaseName());

// The trace works from what it finds in a frame, so the test places its frames with care: one
// after planting and one after clearing give two steps.
TEST_F(TutorialStepTriggerTest, PlantingThenClearingAFlagAdvancesTwoStepsOnlyWhenSeen) {
    TutorialLevel level(R"(,
        {"name": "FlagTrace", "components": [{"type": "TutorialTraceFlagManager"}]})");
    level.IdlePlayer();
    level.Flags().SetFlag();
    level.Seconds(0.02f);
    level.Flags().ClearFlag();
    level.Seconds(0.02f);
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(level.StateOf("Tutorial"), "Step2");
    // The whole list is compared, so a missing, repeated or swapped line fails as well.
    EXPECT_EQ(testing_support::LinesMentioning(log, "flag", engine::LogLevel::Info),
              (std::vector<std::string>{"flag1", "flag2"}));
    // No frame runs between these two calls, unlike the pair above, so by the next frame the flag
    // is already gone again.
    level.Flags().SetFlag();
    level.Flags().ClearFlag();
    level.Seconds(0.1f);
    EXPECT_EQ(Steps(), 2) << "a flag planted and cleared within one frame goes unseen";
    EXPECT_EQ(log.ErrorCount(), 0);
}

// A tap starts the run; a held press that moved cancels the charge into Idle.
void CancelACharge(TutorialLevel& level) {
    // Fetched anew on each call, because the character may have died and respawned since the last
    // one and an old reference would then point at a destroyed object.
    PlayerMoveController& player = level.IdlePlayer();
    level.Input().SetDragDistance(-1);
    level.Tap();
    // A negative result means the state was not reached within the second. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    ASSERT_GE(level.Until([&] { return player.CurrentState() == States::Move; }, 1), 0);
    level.Input().ClickDown();
    ASSERT_GE(level.Until([&] { return player.CurrentState() == States::Charge; }, 1), 0);
    level.Seconds(0.06f);
    level.Input().ClickUp();
    // The release is acted on in a frame, so one has to run before the state is read.
    level.Seconds(0.02f);
    ASSERT_EQ(player.CurrentState(), States::Idle);
}

TEST_F(TutorialStepTriggerTest, TheChargeTraceFollowsARespawnedCharacterAndFiresOnce) {
    TutorialLevel level(R"(,
        {"name": "ChargeTrace", "components": [{"type": "TutorialTracePlayerState"}]})");
    level.IdlePlayer();
    // A Ref turns false when its object is destroyed, which a raw pointer cannot show. The assert
    // below uses this to prove that the charge is made by a new character.
    engine::Ref<engine::GameObject> first(level.Core().CurrentPlayer());
    level.KillPlayer();
    level.Until([&] { return level.Core().CurrentPlayer() != nullptr; }, 2);
    ASSERT_FALSE(first);
    CancelACharge(level);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(level.Find("ChargeTrace")->GetComponent<TutorialTracePlayerState>(), nullptr);
    // Two more cancelled charges follow, one by the same character and one by yet another respawn,
    // to show that neither brings a second step.
    CancelACharge(level);
    level.KillPlayer();
    level.Seconds(1.1f);
    CancelACharge(level);
    EXPECT_EQ(Steps(), 1) << "gone after its step";
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(TutorialStepTriggerTest, TheIdleTraceTurnsTheEarlierPanelOnceTheCharacterRests) {
    TutorialLevel level(R"(,
        {"name": "IdleTrace", "components": [{"type": "TutorialTracePlayerCurrentState",
          "_tutorialController": {"ref": "oldTutorial", "component": "TutorialController_Old"}}]})");
    level.Until([&] { return level.Controller() != nullptr; }, 3);
    // Gives the trace several frames in which it could fire too early while the character is still
    // spawning.
    level.Seconds(0.1f);
    ASSERT_EQ(level.Controller()->CurrentState(), States::Spawn);
    EXPECT_EQ(level.StateOf("OldPanels"), "Step0") << "not while spawning";
    level.IdlePlayer();
    level.Seconds(0.04f);
    EXPECT_EQ(level.StateOf("OldPanels"), "Step1");
    EXPECT_EQ(level.Find("IdleTrace")->GetComponent<TutorialTracePlayerCurrentState>(), nullptr);
    // Leaves the idle state after the trace has fired and gone; the panel must stay on Step1.
    level.Tap();
    level.Seconds(0.5f);
    EXPECT_EQ(level.StateOf("OldPanels"), "Step1");
}

// The hand loops its gesture until "End", then plays its ending; a second
// "End" would bounce it back to the loop.
constexpr const char* kTouchExample = R"({
  "parameters": [{"name": "End", "type": "Trigger"}],
  "layers": [{"name": "Base", "defaultState": "Gesture", "states": [
    {"name": "Gesture", "transitions": [{"to": "Ending", "conditions": [{"parameter": "End"}]}]},
    {"name": "Ending", "transitions": [{"to": "Gesture", "conditions": [{"parameter": "End"}]}]}]}]})";

TEST_F(TutorialStepTriggerTest, TheTouchExampleEndsOnceWhenTheStepMachineGetsThere) {
    // Written before the level is built, because the Hand's Animator names this file by its path
    // under the content root.
    testing_support::WriteText(std::string(testing_support::LevelFixture::ContentRoot()) +
                                   "/animators/TestTouchExample.json",
                               kTouchExample);
    TutorialLevel level(R"(,
        {"name": "Hand", "id": "hand", "components": [
          {"type": "Animator", "_controller": "animators/TestTouchExample.json"},
          {"type": "TutorialTouchExampleController",
           "_touchExampleAnimator": {"ref": "hand", "component": "Animator"},
           "_stateAnimator": {"ref": "tutorial", "component": "Animator"},
           "_nextStateName": "Step1"}]})");
    level.Seconds(0.5f);
    EXPECT_EQ(level.StateOf("Hand"), "Gesture");
    level.Tutorial().SetNextTrigger();
    // The tutorial stays in Step1 for many frames here. Sending "End" in more than one of them
    // would move the hand from Ending back to Gesture.
    level.Seconds(1);
    EXPECT_EQ(level.StateOf("Tutorial"), "Step1");
    EXPECT_EQ(level.StateOf("Hand"), "Ending") << "sent once, though Step1 lasted a second";
    level.Find("Hand")->GetComponent<TutorialTouchExampleController>()->DestroyInTheEnd();
    EXPECT_EQ(level.Find("Hand"), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(TutorialStepTriggerTest, TheGravityArrowFollowsTheCharacterOrHidesFarAbove) {
    TutorialLevel level(R"(,
        {"name": "GravityArrow", "components": [{"type": "TutorialGravityArrow"}]})");
    const engine::Transform& arrow = level.Find("GravityArrow")->transform();
    // Runs before IdlePlayer, while there is still no character to follow.
    level.Seconds(0.1f);
    EXPECT_EQ(arrow.position().y, 1000) << "no character yet";
    PlayerMoveController& player = level.IdlePlayer();
    player.SetRotateAngle(90);
    level.Seconds(0.02f);
    EXPECT_NEAR(arrow.position().x, player.transform().position().x, 1e-4);
    EXPECT_NEAR(arrow.position().y, player.transform().position().y, 1e-4);
    EXPECT_NEAR(arrow.eulerAngles().z, 90, 1e-4);
    // With its target gone the arrow returns to the parking height of 1000 within one frame.
    level.KillPlayer();
    level.Seconds(0.02f);
    EXPECT_EQ(arrow.position().y, 1000);
}

}  // namespace
