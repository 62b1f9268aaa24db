/*
 * Checks the life of an action node, from Standby to Playing to Done and back by a reset, and the
 * components that start or reset several nodes at once. A start is accepted in Standby alone,
 * while a finish is accepted in every state and runs the callbacks each time. A reset ends in
 * Standby from any state but logs an error unless the node was Done. The table pairs each state
 * with each event; the later tests mostly load scenes from JSON and read the log, where refused
 * starts and early resets show as error lines.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/actions/ActionNode.h"
#include "game/actions/ActionNodeResetter.h"
#include "game/actions/StartActionNodeByInvoke.h"
#include "game/actions/TimeBlockActionNode.h"
#include "support/ActionSceneFixture.h"
#include "support/CaseName.h"

using Quillon::Dunmere::ActionNode;
using Quillon::Dunmere::ActionNodeResetter;
using Quillon::Dunmere::StartActionNodeByInvoke;
using Quillon::Dunmere::TimeBlockActionNode;
using State = ActionNode::ActionState;
using testing_support::ActionSceneTest;
using testing_support::ManualActionNode;

namespace {

constexpr const char* kNotStandby =
    "The action state is not 'Standby' but you still want to start it";
constexpr const char* kResetError = "Reset ActionNode Error";

enum class Event { Start, Reset, End };

struct Transition {
    const char* name;
    State from;
    Event event;
    State to;
    const char* error;  // the one error line written, or null
    int plays;          // PlayAction runs in total, including reaching `from`
    int callbacks;      // completions seen, including reaching `from`
};

class ActionNodeTransitions : public ::testing::TestWithParam<Transition> {};

TEST_P(ActionNodeTransitions, StateLogLineAndCallbacks) {
    const Transition& c = GetParam();
    engine::Runtime rt;
    rt.CreateEmptyScene("T");
    auto* node = rt.CreateGameObject("Node")->AddComponent<ManualActionNode>();
    int callbacks = 0;
    // Begins as something other than Done, so the last check passes only if a callback wrote it.
    State seenInCallback = State::Standby;
    node->ActionHandler.Add(node, [&] {
        ++callbacks;
        seenInCallback = node->ActionStateInfo();
    });
    // Done is reached by way of Playing, so a row from Done begins with one play and one
    // completion already counted.
    if (c.from != State::Standby) node->StartAction();
    if (c.from == State::Done) node->Finish();
    ASSERT_EQ(node->ActionStateInfo(), c.from);

    // Capturing starts only here, so the error count covers the event under test and not the steps
    // that led to `from`.
    engine::LogCapture log;
    switch (c.event) {
        case Event::Start:
            node->StartAction();
            break;
        case Event::Reset:
            node->ResetActionNode();
            break;
        case Event::End:
            node->Finish();
            break;
    }
    EXPECT_EQ(node->ActionStateInfo(), c.to);
    EXPECT_EQ(log.ErrorCount(), c.error ? 1 : 0);
    if (c.error) {
        EXPECT_TRUE(log.Contains(c.error));
    }
    EXPECT_EQ(node->plays, c.plays);
    EXPECT_EQ(callbacks, c.callbacks);
    if (callbacks > 0) {
        EXPECT_EQ(seenInCallback, State::Done) << "callbacks see the node completed";
    }
}

// Finishing does not depend on having played: StandbyEnd completes with 0 plays and 1 callback,
// and DoneEnd runs the callbacks a second time, hence 2. PlayingReset and StandbyReset log the
// error and still end in Standby.
INSTANTIATE_TEST_SUITE_P(
    Table, ActionNodeTransitions,
    ::testing::Values(
        Transition{"StandbyStart", State::Standby, Event::Start, State::Playing, nullptr, 1, 0},
        Transition{"PlayingStart", State::Playing, Event::Start, State::Playing, kNotStandby, 1, 0},
        Transition{"DoneStart", State::Done, Event::Start, State::Done, kNotStandby, 1, 1},
        Transition{"StandbyEnd", State::Standby, Event::End, State::Done, nullptr, 0, 1},
        Transition{"PlayingEnd", State::Playing, Event::End, State::Done, nullptr, 1, 1},
        Transition{"DoneEnd", State::Done, Event::End, State::Done, nullptr, 1, 2},
        Transition{"DoneReset", State::Done, Event::Reset, State::Standby, nullptr, 1, 1},
        Transition{"PlayingReset", State::Playing, Event::Reset, State::Standby, kResetError, 1, 0},
        Transition{"StandbyReset", State::Standby, Event::Reset, State::Standby, kResetError, 0,
                   0}),
    testing_support::CaseName());

// The base node has nothing that finishes it, so 60 frames leave it Playing. The other node
// finishes while it plays, with no callback registered.
TEST(ActionNodeTest, ABareNodeStaysPlayingAndAnEmptyCallbackListIsFine) {
    engine::Runtime rt;
    rt.CreateEmptyScene("T");
    auto* bare = rt.CreateGameObject("Bare")->AddComponent<ActionNode>();
    auto* quiet = rt.CreateGameObject("Quiet")->AddComponent<ManualActionNode>();
    engine::LogCapture log;
    bare->StartAction();
    quiet->finishOnPlay = true;
    quiet->StartAction();
    rt.RunFrames(60);
    EXPECT_EQ(bare->ActionStateInfo(), State::Playing);
    EXPECT_EQ(quiet->ActionStateInfo(), State::Done);
    EXPECT_EQ(log.ErrorCount(), 0);
}

// No frame runs here: each start plays, finishes and calls back before it returns, so the later
// rounds nest inside the first call. The node is already Done when its callback runs, which is why
// the reset logs nothing and the next start is accepted.
TEST(ActionNodeTest, ACompletionMayResetAndRestartTheSameNodeFromItsCallback) {
    engine::Runtime rt;
    rt.CreateEmptyScene("T");
    auto* node = rt.CreateGameObject("Loop")->AddComponent<ManualActionNode>();
    node->finishOnPlay = true;
    int rounds = 0;
    node->ActionHandler.Add(node, [&] {
        // Ends the nesting at the third round; without it each callback would start another.
        if (++rounds >= 3) return;
        node->ResetActionNode();
        node->StartAction();
    });
    engine::LogCapture log;
    node->StartAction();
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(node->plays, 3);
    EXPECT_EQ(log.ErrorCount(), 0);
}

class StarterTest : public ActionSceneTest {};

// The reset returns the node to Standby but does not cancel the completion scheduled by the start.
// That falls due at 1.0 s, inside the second wait (0.5 + 0.6 = 1.1 s), and takes the node from
// Standby to Done with its callback, as in the table's StandbyEnd row.
TEST_F(StarterTest, ResettingAPlayingWaitStillLetsItsScheduledCompletionArrive) {
    Load(R"([{"name": "Wait", "components": [{"type": "TimeBlockActionNode", "_time": 1.0}]}])");
    auto* wait = Node<TimeBlockActionNode>("Wait");
    int completions = 0;
    wait->ActionHandler.Add(wait, [&] { ++completions; });
    wait->StartAction();
    Seconds(0.5f);
    wait->ResetActionNode();
    EXPECT_EQ(log.Count(kResetError), 1);
    EXPECT_EQ(wait->ActionStateInfo(), State::Standby);
    Seconds(0.6f);
    EXPECT_EQ(wait->ActionStateInfo(), State::Done);
    EXPECT_EQ(completions, 1);
}

TEST_F(StarterTest, StartActionNodeStartsItsListOnFirstActivationOnlyEachNodeOnce) {
    Load(R"([
      {"name": "Starter", "active": false, "components": [{"type": "StartActionNode",
        "_actionNodeList": [{"ref": "a"}, {"ref": "b"}, {"ref": "a"}, null]}]},
      {"name": "A", "id": "a", "components": [{"type": "PrintStringActionNode", "_text": "A"}]},
      {"name": "B", "id": "b", "components": [{"type": "ManualActionNode"}]}])");
    rt->RunFrames(3);
    EXPECT_TRUE(InfoLines().empty()) << "an inactive starter waits";
    Object("Starter")->SetActive(true);
    rt->RunFrames(3);
    // Going off and on again must not run the list a second time: A and B have both left Standby,
    // so that would add refused starts and break the count of one below.
    Object("Starter")->SetActive(false);
    Object("Starter")->SetActive(true);
    rt->RunFrames(3);
    EXPECT_EQ(InfoLines(), std::vector<std::string>{"A"});
    EXPECT_EQ(Node<ManualActionNode>("B")->plays, 1);
    EXPECT_EQ(Node<ManualActionNode>("B")->ActionStateInfo(), State::Playing)
        << "the starter does not wait for its nodes";
    EXPECT_EQ(log.Count(kNotStandby), 1) << "the node listed twice";
    EXPECT_TRUE(
        log.Contains("'Starter' (StartActionNode) has no action node at _actionNodeList[3]"));
    // One line for the refused second start of A and one for the null entry.
    EXPECT_EQ(log.ErrorCount(), 2);
}

// The button's two entries call the same method in a row: the first starts A, and the second finds
// it out of Standby and is refused. The output is checked with no frame in between, so both calls
// happen inside the button's StartAction.
TEST_F(StarterTest, ByInvokeStartsEachTimeItIsCalledFromContent) {
    Load(R"([
      {"name": "Starter", "id": "starter", "components": [{"type": "StartActionNodeByInvoke",
        "_actionNodeList": [{"ref": "a"}]}]},
      {"name": "Button", "components": [{"type": "EventListActionNode", "_eventList": [
        {"target": {"ref": "starter"}, "component": "StartActionNodeByInvoke", "method": "StartActionNode"},
        {"target": {"ref": "starter"}, "component": "StartActionNodeByInvoke", "method": "StartActionNode"}]}]},
      {"name": "A", "id": "a", "components": [{"type": "PrintStringActionNode", "_text": "A"}]}])");
    rt->RunFrames(2);
    EXPECT_TRUE(InfoLines().empty()) << "nothing starts it by itself";
    Node<ActionNode>("Button")->StartAction();
    EXPECT_EQ(InfoLines(), std::vector<std::string>{"A"});
    EXPECT_EQ(log.Count(kNotStandby), 1);
    // Without this reset the delayed start would be refused like the second call above.
    Node<ActionNode>("A")->ResetActionNode();
    Node<StartActionNodeByInvoke>("Starter")->Invoke("StartActionNode", 0.5f);
    Seconds(0.6f);
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"A", "A"}))
        << "a delayed call by name starts it again";
}

TEST_F(StarterTest, ResetterReachesEveryNodeOfItsHierarchyIncludingInactiveOnes) {
    Load(R"([
      {"name": "Group", "components": [{"type": "ActionNodeResetter"}, {"type": "ManualActionNode"}],
       "children": [
         {"name": "Hidden", "active": false, "components": [{"type": "ManualActionNode"}],
          "children": [{"name": "Deep", "components": [{"type": "ManualActionNode"}]}]},
         {"name": "Shown", "components": [{"type": "ManualActionNode"}, {"type": "ManualActionNode"}]}]},
      {"name": "Outside", "components": [{"type": "ManualActionNode"}]}])");
    // The order matters below: indices 0 to 4 are inside the group (Group, Hidden, Deep and the
    // two on Shown), and the last one, Outside, is not.
    std::vector<ManualActionNode*> all;
    for (const char* name : {"Group", "Hidden", "Deep", "Shown", "Outside"})
        for (auto* node : Object(name)->GetComponents<ManualActionNode>()) all.push_back(node);
    ASSERT_EQ(all.size(), 6u);
    // Brings every node to Done, the one state a reset accepts without an error. Neither call
    // needs a frame, so this works on the inactive objects too.
    for (auto* node : all) {
        node->StartAction();
        node->Finish();
    }
    Node<ActionNodeResetter>("Group")->ResetActionNode();
    for (size_t i = 0; i + 1 < all.size(); ++i)
        EXPECT_EQ(all[i]->ActionStateInfo(), State::Standby) << all[i]->name();
    EXPECT_EQ(all.back()->ActionStateInfo(), State::Done) << "outside the hierarchy";
    EXPECT_EQ(log.ErrorCount(), 0);

    // Deep is now Playing and the other four in the group are in Standby from the first reset, so
    // all five log the error. Outside is not reached and adds none.
    all[2]->StartAction();
    Node<ActionNodeResetter>("Group")->ResetActionNode();
    EXPECT_EQ(log.Count(kResetError), 5) << "one per node that was not Done";
    EXPECT_EQ(all[2]->ActionStateInfo(), State::Standby);
}

}  // namespace
