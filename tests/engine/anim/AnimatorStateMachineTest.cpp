/*
 * Drives animator controllers through parameters and clip lengths and checks which state each
 * layer is in, frame by frame. Tests set a trigger, bool or number, step the runtime, then ask the
 * animator for the current state by name or tag. Changes take effect in a step, so a Step stands
 * between setting a parameter and reading its result. Frame counts follow from clip lengths at 60
 * frames a second, with an exit taken on the frame after its time is passed. The last part runs
 * one two-state controller through a table of conditions.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "support/AnimatorFixture.h"
#include "support/CaseName.h"

using engine::Animator;
using testing_support::AnimatorFixture;

namespace {

// Hidden -Open-> Opening (0.51 s) -exit-> Standby (loop) -Close-> Closing (0.26 s) -exit-> Hidden,
// and Reset from any state back to Hidden.
constexpr const char* kMenu = R"({
  "parameters": [{"name": "Open", "type": "Trigger"}, {"name": "Close", "type": "Trigger"},
                 {"name": "Reset", "type": "Trigger"}, {"name": "Busy", "type": "Bool"}],
  "clips": {"In": {"length": 0.51}, "Out": {"length": 0.26}, "Idle": {"length": 1, "loop": true}},
  "layers": [{
    "name": "Base", "defaultState": "Hidden",
    "states": [
      {"name": "Hidden", "transitions": [{"to": "Opening", "conditions": [{"parameter": "Open"}]}]},
      {"name": "Opening", "tag": "Moving", "clip": "In",
       "transitions": [{"to": "Standby", "hasExitTime": true, "exitTime": 1}]},
      {"name": "Standby", "tag": "Standby", "clip": "Idle",
       "transitions": [{"to": "Closing", "conditions": [{"parameter": "Close"}]}]},
      {"name": "Closing", "tag": "End", "clip": "Out",
       "transitions": [{"to": "Hidden", "hasExitTime": true, "exitTime": 1}]}
    ],
    "anyState": [{"to": "Hidden", "conditions": [{"parameter": "Reset"}]}]
  }]
})";

class AnimatorStateMachineTest : public AnimatorFixture {};

// Goes once round the whole menu. Open and Close are fired by the test, while the ways out of
// Opening and Closing come only from their clips running out.
TEST_F(AnimatorStateMachineTest, TriggersDriveTheFlowAndExitTimesWaitForTheClip) {
    Animator* a = Make("Menu", kMenu);
    Step(5);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).IsTag("Standby"));

    a->SetTrigger("Open");
    Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Opening"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("Moving"));
    // 0.51 s at 60 fps is 30.6 frames; the switch comes on the 31st.
    EXPECT_EQ(FramesUntil(*a, "Standby"), 31);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("Standby"));
    // The length is that of the state's clip in seconds, here Idle's 1 s.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length(), 1.0f);

    a->SetTrigger("Close");
    Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("End"));
    // 0.26 s is 15.6 frames, hence 16.
    EXPECT_EQ(FramesUntil(*a, "Hidden"), 16);
    // The trigger went with the transition that used it: no second opening.
    Step(120);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(AnimatorStateMachineTest, AnUnusedTriggerWaitsForATransitionUnlessReset) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "kept");
        Animator* a = Make(reset ? "MenuR" : "MenuK", kMenu);
        a->SetTrigger("Open");
        Step();
        // The trigger stays set through the rest of Opening. Once Standby is reached, the next
        // step finds it and moves on to Closing, unless ResetTrigger has cleared it in the
        // meantime.
        a->SetTrigger("Close");  // nothing leaves Opening on Close
        if (reset) a->ResetTrigger("Close");
        // A positive count means that Standby was reached; without that, the check below would say
        // nothing about the trigger.
        ASSERT_GT(FramesUntil(*a, "Standby"), 0);
        Step();
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).IsName("Closing"), !reset);
    }
}

// Hidden is left out of the list because it is where Reset leads. The same animator serves all
// three rounds, so each Reset must be used up by its transition; one left over would pull the next
// round's state back to Hidden before the assertion on it.
TEST_F(AnimatorStateMachineTest, AnyStateTransitionLeavesEveryState) {
    Animator* a = Make("Menu", kMenu);
    for (const char* from : {"Opening", "Standby", "Closing"}) {
        SCOPED_TRACE(from);
        // Play goes straight to a state without a transition, so no trigger or clip is needed to
        // get there.
        a->Play(from);
        Step();
        ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName(from));
        a->SetTrigger("Reset");
        Step();
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
    }
}

TEST_F(AnimatorStateMachineTest, ReenablingStartsOverFromTheDefaults) {
    Animator* a = Make("Menu", kMenu);
    a->SetBool("Busy", true);
    a->Play("Standby");
    Step();
    a->gameObject().SetActive(false);
    Step(10);
    a->gameObject().SetActive(true);
    // Read without a step in between: the animator must already be back at its default state when
    // SetActive returns, not a frame later. Busy has no default in the JSON, so it goes back to
    // false.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
    EXPECT_FALSE(a->GetBool("Busy"));
}

// Four wrong calls: an unknown parameter, a bool set on a trigger, an unknown state and a layer
// beyond the last. The messages name the object, Panel, and not the controller name given to Make.
TEST_F(AnimatorStateMachineTest, MisuseIsLoggedAndChangesNothing) {
    Animator* a = Make("Menu", kMenu);
    a->SetTrigger("Nope");
    a->SetBool("Open", true);
    a->Play("Nowhere");
    engine::AnimatorStateInfo far = a->GetCurrentAnimatorStateInfo(3);
    EXPECT_TRUE(log.Contains("Animator on 'Panel': no parameter 'Nope'"));
    EXPECT_TRUE(log.Contains("Animator on 'Panel': parameter 'Open' is a Trigger, not a Bool"));
    EXPECT_TRUE(log.Contains("Animator on 'Panel': no state 'Nowhere' in layer 0"));
    EXPECT_TRUE(log.Contains(
        "Animator on 'Panel': GetCurrentAnimatorStateInfo of layer 3, but it has 1 layer(s)"));
    // A layer out of range still gives an info object that can be read, with an empty name.
    EXPECT_EQ(far.name(), "");
    // Had SetBool fired the Open trigger after all, these frames would have taken the menu to
    // Opening.
    Step(5);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
}

// While a fade runs, the current state is still the one being left; the target takes over only
// when the duration has passed.
TEST_F(AnimatorStateMachineTest, CrossfadeKeepsTheSourceStateUntilItsDurationEnds) {
    Animator* a = Make("Fade", R"({
      "parameters": [{"name": "Go", "type": "Trigger"}],
      "layers": [{"states": [
        {"name": "A", "transitions": [{"to": "B", "duration": 0.255, "conditions": [{"parameter": "Go"}]}]},
        {"name": "B"}]}]})");
    a->SetTrigger("Go");
    Step();
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
    // The step above was the fade's first frame, so 15 more make 16, the first whole frame past
    // 15.3.
    EXPECT_EQ(FramesUntil(*a, "B"), 15);  // 15.3 frames, counting the first
    EXPECT_FALSE(a->IsInTransition(0));
}

// The exit point comes round in each pass of the loop, at 0.505 s, 1.505 s and so on. The
// conditions count when it is crossed, so a bool that turns true just after it has to wait for the
// next pass.
TEST_F(AnimatorStateMachineTest, LoopExitTimeBelowOneCountsOnlyWhenAPassCrossesIt) {
    Animator* a = Make("Loop", R"({
      "parameters": [{"name": "Done", "type": "Bool"}],
      "clips": {"Spin": {"length": 1, "loop": true}},
      "layers": [{"states": [
        {"name": "Spin", "clip": "Spin",
         "transitions": [{"to": "Stop", "hasExitTime": true, "exitTime": 0.505,
                          "conditions": [{"parameter": "Done", "mode": "If"}]}]},
        {"name": "Stop"}]}]})");
    Step(42);  // 0.7 s: past this pass's exit point
    a->SetBool("Done", true);
    // Done has been true for 45 frames, yet the second crossing is still ahead, so Spin goes on.
    // The normalized time counts whole passes too, so it reads 1.45 and not 0.45.
    Step(45);  // 1.45 s
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Spin"));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime(), 1.45f, 1e-3f);
    // 1.505 s is frame 90.3, so it is crossed on 91 and taken on 92, five frames after frame 87.
    EXPECT_EQ(FramesUntil(*a, "Stop"), 5);  // crossed at 1.505 s (frame 91), taken on the next
}

// Parameters belong to the whole controller, but each layer tests its own transitions: Blink moves
// Eyes and leaves Base alone. Neither layer names a default state, so each starts in its first
// one, and layers are numbered in file order.
TEST_F(AnimatorStateMachineTest, LayersRunIndependently) {
    Animator* a = Make("Two", R"({
      "parameters": [{"name": "Blink", "type": "Trigger"}],
      "layers": [
        {"name": "Base", "states": [{"name": "Idle"}]},
        {"name": "Eyes", "states": [
          {"name": "Open", "transitions": [{"to": "Shut", "conditions": [{"parameter": "Blink"}]}]},
          {"name": "Shut"}]}]})");
    a->SetTrigger("Blink");
    Step();
    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Shut"));
}

// The parameters and conditions are JSON arrays pasted into the controller as they stand. The
// setter is a plain function pointer, so the lambdas in the table cannot capture anything.
struct ConditionCase {
    const char* name;
    const char* parameters;
    const char* conditions;
    void (*set)(Animator&);
    bool moves;
};

void PrintTo(const ConditionCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimatorConditionTest : public AnimatorFixture,
                              public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditionTest, TransitionTakenExactlyWhenAllConditionsHold) {
    const ConditionCase& c = GetParam();
    // The transition has neither an exit time nor a duration, so a single step decides whether A
    // is left.
    std::string json =
        std::string(R"({"parameters": )") + c.parameters +
        R"(, "layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "conditions": )" +
        c.conditions + R"(}]}, {"name": "B"}]}]})";
    Animator* a = Make(c.name, json);
    c.set(*a);
    Step();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).IsName("B"), c.moves);
    // Also guards the pasted JSON: a case expected to stay in A could otherwise pass merely
    // because its controller failed to load.
    EXPECT_EQ(log.ErrorCount(), 0);
}

constexpr const char* kB = R"([{"name": "B", "type": "Bool"}])";
// The default of 2 equals the threshold used in the int cases, so the untouched value tests the
// boundary itself.
constexpr const char* kI = R"([{"name": "I", "type": "Int", "default": 2}])";
constexpr const char* kF = R"([{"name": "F", "type": "Float"}])";
constexpr const char* kBI = R"([{"name": "B", "type": "Bool"}, {"name": "I", "type": "Int"}])";

INSTANTIATE_TEST_SUITE_P(
    Modes, AnimatorConditionTest,
    ::testing::Values(
        ConditionCase{"BoolIfTrue", kB, R"([{"parameter": "B"}])",
                      [](Animator& a) { a.SetBool("B", true); }, true},
        ConditionCase{"BoolIfFalse", kB, R"([{"parameter": "B"}])", [](Animator&) {}, false},
        ConditionCase{"BoolIfNot", kB, R"([{"parameter": "B", "mode": "IfNot"}])", [](Animator&) {},
                      true},
        ConditionCase{"IntGreaterDefault", kI,
                      R"([{"parameter": "I", "mode": "Greater", "threshold": 2}])",
                      [](Animator&) {}, false},
        ConditionCase{"IntGreater", kI,
                      R"([{"parameter": "I", "mode": "Greater", "threshold": 2}])",
                      [](Animator& a) { a.SetInteger("I", 3); }, true},
        ConditionCase{"IntLess", kI, R"([{"parameter": "I", "mode": "Less", "threshold": 2}])",
                      [](Animator& a) { a.SetInteger("I", 1); }, true},
        ConditionCase{"IntEquals", kI, R"([{"parameter": "I", "mode": "Equals", "threshold": 2}])",
                      [](Animator&) {}, true},
        ConditionCase{"IntNotEqual", kI,
                      R"([{"parameter": "I", "mode": "NotEqual", "threshold": 2}])",
                      [](Animator&) {}, false},
        ConditionCase{"FloatGreater", kF,
                      R"([{"parameter": "F", "mode": "Greater", "threshold": 0.5}])",
                      [](Animator& a) { a.SetFloat("F", 0.6f); }, true},
        ConditionCase{"FloatLess", kF, R"([{"parameter": "F", "mode": "Less", "threshold": 0.5}])",
                      [](Animator& a) { a.SetFloat("F", 0.6f); }, false},
        ConditionCase{
            "AllMustHold", kBI,
            R"([{"parameter": "B"}, {"parameter": "I", "mode": "Greater", "threshold": 0}])",
            [](Animator& a) { a.SetBool("B", true); }, false}),
    testing_support::CaseName());

}  // namespace
