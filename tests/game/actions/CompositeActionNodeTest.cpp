/*
 * Exercises the action nodes that run other nodes: sequence, timeline and random choice, with a
 * timed wait and a printing node as steps. A test loads a small JSON scene, calls StartAction on
 * the outer node, lets game time pass with Seconds, and then compares the printed lines and the
 * node states. The printed lines serve as the trace of which step ran and in what order.
 * ManualActionNode stands for a step of open length: it stays Playing until the test calls Finish,
 * which shows who waits for whom. A node has to be in Standby to start, so a second run needs a
 * reset first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/services/Random.h"
#include "engine/services/RandomState.h"
#include "game/actions/ActionNodeResetter.h"
#include "game/actions/RandomSelectActionNode.h"
#include "game/actions/SequentialActionNode.h"
#include "game/actions/TimeBlockActionNode.h"
#include "game/actions/TimelineActionNode.h"
#include "support/ActionSceneFixture.h"

using Quillon::Dunmere::ActionNode;
using Quillon::Dunmere::RandomSelectActionNode;
using State = ActionNode::ActionState;
using testing_support::ActionSceneTest;
using testing_support::ManualActionNode;

namespace {

// Builds one scene object whose id doubles as its name, so the same word works in a "ref" and in a
// Node lookup. Neither argument is escaped, so both must be free of quotes and backslashes. No
// comma is added after the object; callers put it between entries.
std::string Print(const char* id, const char* text) {
    return std::string(R"({"name": ")") + id + R"(", "id": ")" + id +
           R"(", "components": [{"type": "PrintStringActionNode", "_text": ")" + text + R"("}]})";
}

class SequenceTest : public ActionSceneTest {};

TEST_F(SequenceTest, ThreeInstantStepsCompleteInsideTheOneStartCall) {
    Load("[" + Print("a", "one") + "," + Print("b", "two") + "," + Print("c", "three") + R"(,
      {"name": "Seq", "components": [{"type": "SequentialActionNode",
        "_actionNodeList": [{"ref": "a"}, {"ref": "b"}, {"ref": "c"}]}]}])");
    auto* seq = Node<ActionNode>("Seq");
    int completions = 0;
    // The handler must be attached before StartAction, because the sequence completes inside that
    // call. Checking the line count within the handler pins the order: all three lines exist at
    // the moment of completion, not just after the call returns.
    seq->ActionHandler.Add(seq, [&] {
        ++completions;
        EXPECT_EQ(InfoLines().size(), 3u) << "every step ran before the sequence completed";
    });
    seq->StartAction();
    EXPECT_EQ(seq->ActionStateInfo(), State::Done);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SequenceTest, EachStepWaitsForTheOneBeforeAndTheSequenceTakesOverItsCallbacks) {
    Load("[" + Print("a", "first") + R"(,
      {"name": "Wait", "id": "wait", "components": [{"type": "TimeBlockActionNode", "_time": 1.0}]},
      {"name": "Manual", "id": "manual", "components": [{"type": "ManualActionNode"}]},)" +
         Print("z", "last") + R"(,
      {"name": "Seq", "components": [{"type": "SequentialActionNode",
        "_actionNodeList": [{"ref": "a"}, {"ref": "wait"}, {"ref": "manual"}, {"ref": "z"}]}]}])");
    auto* manual = Node<ManualActionNode>("Manual");
    int dropped = 0;
    // This callback is attached before the sequence starts, so the sequence finds it there and
    // replaces it with its own. That is why the count is still 0 after Finish.
    manual->ActionHandler.Add(manual, [&] { ++dropped; });
    Node<ActionNode>("Seq")->StartAction();
    EXPECT_EQ(InfoLines(), std::vector<std::string>{"first"});
    // The wait lasts 1.0 s. At 0.9 s the manual step must not have begun, and at 1.1 s it must
    // have; the margin of 0.1 s on both sides keeps the test independent of the exact frame.
    Seconds(0.9f);
    EXPECT_EQ(manual->plays, 0);
    Seconds(0.2f);
    EXPECT_EQ(manual->plays, 1);
    EXPECT_EQ(InfoLines().size(), 1u);
    // Finishing the manual step starts the printing step and completes the sequence within the
    // same call, so no frame is run before the checks.
    manual->Finish();
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(Node<ActionNode>("Seq")->ActionStateInfo(), State::Done);
    EXPECT_EQ(dropped, 0) << "the sequence replaced the step's own callbacks";
}

// The second "a" is already Done when its turn comes, so its start is refused with an error and it
// never completes again. The sequence goes on waiting for that completion: "c" is not printed and
// the state stays Playing.
TEST_F(SequenceTest, ANodeListedTwiceStopsTheSequenceAtItsSecondPlace) {
    Load("[" + Print("a", "a") + "," + Print("b", "b") + "," + Print("c", "c") + R"(,
      {"name": "Seq", "components": [{"type": "SequentialActionNode",
        "_actionNodeList": [{"ref": "a"}, {"ref": "b"}, {"ref": "a"}, {"ref": "c"}]}]}])");
    Node<ActionNode>("Seq")->StartAction();
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(log.Count("The action state is not 'Standby' but you still want to start it"), 1);
    EXPECT_EQ(Node<ActionNode>("Seq")->ActionStateInfo(), State::Playing);
}

TEST_F(SequenceTest, EmptyListIsReportedOnCreationAndAnEmptyStepIsSkipped) {
    Load("[" + Print("a", "a") + R"(,
      {"name": "Empty", "components": [{"type": "SequentialActionNode", "_actionNodeList": []}]},
      {"name": "Gappy", "components": [{"type": "SequentialActionNode",
        "_actionNodeList": [null, {"ref": "a"}]}]}])");
    // Counted before anything is started, which shows that the report comes from creating the node
    // and not from playing it.
    EXPECT_EQ(log.Count("Sequential event list count == 0"), 1);
    Node<ActionNode>("Empty")->StartAction();
    EXPECT_EQ(Node<ActionNode>("Empty")->ActionStateInfo(), State::Done)
        << "nothing to wait for, so its parent is not held open";
    // The null entry is logged with its index and passed over, so the sequence still reaches "a"
    // and completes.
    Node<ActionNode>("Gappy")->StartAction();
    EXPECT_TRUE(
        log.Contains("'Gappy' (SequentialActionNode) has no action node at _actionNodeList[0]"));
    EXPECT_EQ(InfoLines(), std::vector<std::string>{"a"});
    EXPECT_EQ(Node<ActionNode>("Gappy")->ActionStateInfo(), State::Done);
}

TEST_F(SequenceTest, AWaitDoesNotCompleteWhileTheTimeScaleIsZero) {
    Load(R"([{"name": "Wait", "components": [{"type": "TimeBlockActionNode", "_time": 1.5}]}])");
    auto* wait = Node<ActionNode>("Wait");
    engine::Time::SetTimeScale(0);
    wait->StartAction();
    // Ten seconds of frames at time scale 0 must add nothing to the wait.
    Seconds(10);
    EXPECT_EQ(wait->ActionStateInfo(), State::Playing);
    engine::Time::SetTimeScale(1);
    // With the clock running again, 1.4 s is short of the 1.5 s wait and 1.4 + 0.15 = 1.55 s is
    // past it. Had any noticeable part of the stopped time counted, the wait would be over at the
    // first of these two checks.
    Seconds(1.4f);
    EXPECT_EQ(wait->ActionStateInfo(), State::Playing);
    Seconds(0.15f);
    EXPECT_EQ(wait->ActionStateInfo(), State::Done);
}

class TimelineTest : public ActionSceneTest {};

// The offsets 2, 0 and 1 are listed out of order on purpose. Counted from the start of the
// timeline they give a at 2 s, b at 0 s and c at 1 s; added up along the list they would give 2, 2
// and 3 s.
TEST_F(TimelineTest, OffsetsCountFromTheStartAndTheLongestRunningEntryCompletesIt) {
    Load(R"([
      {"name": "A", "id": "a", "components": [{"type": "ManualActionNode"}]},
      {"name": "B", "id": "b", "components": [{"type": "ManualActionNode"}]},
      {"name": "C", "id": "c", "components": [{"type": "ManualActionNode"}]},
      {"name": "Line", "components": [{"type": "TimelineActionNode", "_timelineActionNodeList": [
        {"_actionNode": {"ref": "a"}, "_time": 2}, {"_actionNode": {"ref": "b"}, "_time": 0},
        {"_actionNode": {"ref": "c"}, "_time": 1}]}]}])");
    auto* line = Node<ActionNode>("Line");
    auto* a = Node<ManualActionNode>("A");
    auto* b = Node<ManualActionNode>("B");
    auto* c = Node<ManualActionNode>("C");
    line->StartAction();
    Seconds(2.5f);
    const float frame = 1 / 60.f;
    // An entry with offset 0 starts in the first frame after StartAction, not inside the call, so
    // its time is one frame and not 0.
    EXPECT_NEAR(b->playedAt, frame, 1e-4);
    EXPECT_NEAR(c->playedAt, 1.0f, 1e-4);
    EXPECT_NEAR(a->playedAt, 2.0f, 1e-4);
    // The entry that started last finishes first here. Completion depends on every entry being
    // finished, not on the one with the largest offset.
    a->Finish();
    c->Finish();
    EXPECT_EQ(line->ActionStateInfo(), State::Playing) << "the 0 s entry is still running";
    b->Finish();
    EXPECT_EQ(line->ActionStateInfo(), State::Done);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(TimelineTest, AnInstantEntryDoesNotCompleteItWhileLaterEntriesWait) {
    Load("[" + Print("p", "now") + R"(,
      {"name": "Wait", "id": "wait", "components": [{"type": "TimeBlockActionNode", "_time": 0.5}]},
      {"name": "Line", "components": [{"type": "TimelineActionNode", "_timelineActionNodeList": [
        {"_actionNode": {"ref": "p"}, "_time": 0}, {"_actionNode": {"ref": "wait"}, "_time": 1}]}]}])");
    auto* line = Node<ActionNode>("Line");
    line->StartAction();
    // At 0.5 s nothing is running: the printing entry finished at once and the wait is not due
    // until 1 s. The timeline must still count the entry that has not started.
    Seconds(0.5f);
    EXPECT_EQ(InfoLines(), std::vector<std::string>{"now"});
    EXPECT_EQ(line->ActionStateInfo(), State::Playing);
    // This brings the total to 1.55 s, just past the 1 s offset plus the 0.5 s wait.
    Seconds(1.05f);
    EXPECT_EQ(line->ActionStateInfo(), State::Done);
}

// At 60 frames a second, frame 29 falls at about 0.483 s and frame 30 at 0.5 s, so the offsets
// 0.49, 0.495 and 0.5 all come due between the same two frames. Ordering by time would print y, z,
// x; the list order x, y, z is what must hold.
TEST_F(TimelineTest, EntriesDueInTheSameFrameStartInListOrder) {
    Load("[" + Print("x", "x") + "," + Print("y", "y") + "," + Print("z", "z") + R"(,
      {"name": "Line", "components": [{"type": "TimelineActionNode", "_timelineActionNodeList": [
        {"_actionNode": {"ref": "x"}, "_time": 0.5}, {"_actionNode": {"ref": "y"}, "_time": 0.49},
        {"_actionNode": {"ref": "z"}, "_time": 0.495}]}]}])");
    Node<ActionNode>("Line")->StartAction();
    Seconds(0.48f);
    EXPECT_TRUE(InfoLines().empty());
    // The second frame is a reserve, in case rounding leaves the summed time slightly below 0.5
    // after the first.
    rt->RunFrames(2);
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"x", "y", "z"}));
}

TEST_F(TimelineTest, EmptyTimelineReportsWhenPlayedAndNeverCompletes) {
    Load(
        R"([{"name": "Line", "components": [{"type": "TimelineActionNode", "_timelineActionNodeList": []}]}])");
    // Unlike the empty sequence, an empty timeline loads without a message. The same text is
    // logged once it is played, and the node then stays Playing where the empty sequence becomes
    // Done.
    EXPECT_EQ(log.ErrorCount(), 0);
    Node<ActionNode>("Line")->StartAction();
    Seconds(1);
    EXPECT_EQ(log.Count("Sequential event list count == 0"), 1);
    EXPECT_EQ(Node<ActionNode>("Line")->ActionStateInfo(), State::Playing);
}

// A seed whose first draw in [0, total) is `draw`, found with the same generator the game uses.
uint32_t SeedDrawing(int draw, int total) {
    // The search has no upper bound, so the draw must be a value that Range(0, total) can return,
    // that is 0 to total - 1.
    for (uint32_t seed = 1;; ++seed)
        if (engine::RandomState(seed).Range(0, total) == draw) return seed;
}

// Pairs a drawn number with the name of the scene node that must be chosen for it.
struct Draw {
    int r;
    const char* chosen;
};

class RandomSelectTest : public ActionSceneTest, public ::testing::WithParamInterface<Draw> {};

// The weights 0, absent and 2 count as 1, 1 and 2, which makes a sum of 4. Draw 0 then falls to
// First, draw 1 to Second, and draws 2 and 3 to Third.
TEST_P(RandomSelectTest, WeightsBelowOneCountAsOne) {
    Load(R"([
      {"name": "First", "id": "a", "components": [{"type": "ManualActionNode"}]},
      {"name": "Second", "id": "b", "components": [{"type": "ManualActionNode"}]},
      {"name": "Third", "id": "c", "components": [{"type": "ManualActionNode"}]},
      {"name": "Pick", "components": [{"type": "RandomSelectActionNode", "_randomActionNodeList": [
        {"_actionNode": {"ref": "a"}, "_weight": 0}, {"_actionNode": {"ref": "b"}},
        {"_actionNode": {"ref": "c"}, "_weight": 2}]}]}])");
    auto* pick = Node<RandomSelectActionNode>("Pick");
    // Stops the test if the sum differs, since the seed below is searched for a total of exactly 4
    // and would mean nothing for another.
    ASSERT_EQ(pick->SumOfWeight(), 4);
    // Seeding comes directly before the start, because any draw made in between would use up the
    // number the seed was picked for.
    engine::Random::InitState(SeedDrawing(GetParam().r, 4));
    pick->StartAction();
    for (const char* name : {"First", "Second", "Third"})
        EXPECT_EQ(Node<ManualActionNode>(name)->plays,
                  std::string(name) == GetParam().chosen ? 1 : 0)
            << name;
    EXPECT_EQ(pick->ActionStateInfo(), State::Done) << "it does not wait for the chosen node";
    EXPECT_EQ(Node<ManualActionNode>(GetParam().chosen)->ActionStateInfo(), State::Playing);
}

// The four draws cover the whole range 0 to 3, so both edges of each weight's span are tested. The
// draw also goes into the test name, which keeps the names distinct.
INSTANTIATE_TEST_SUITE_P(Draws, RandomSelectTest,
                         ::testing::Values(Draw{0, "First"}, Draw{1, "Second"}, Draw{2, "Third"},
                                           Draw{3, "Third"}),
                         [](const auto& info) { return "Draw" + std::to_string(info.param.r); });

class RandomSelectCases : public ActionSceneTest {};

TEST_F(RandomSelectCases, InsideASequenceTheNextStepStartsInTheSameCall) {
    Load("[" + Print("after", "after") + R"(,
      {"name": "Chosen", "id": "chosen", "components": [{"type": "ManualActionNode"}]},
      {"name": "Pick", "id": "pick", "components": [{"type": "RandomSelectActionNode",
        "_randomActionNodeList": [{"_actionNode": {"ref": "chosen"}, "_weight": 5}]}]},
      {"name": "Seq", "components": [{"type": "SequentialActionNode",
        "_actionNodeList": [{"ref": "pick"}, {"ref": "after"}]}]}])");
    auto* chosen = Node<ManualActionNode>("Chosen");
    int chosenCallbacks = 0;
    // Counterpart to the sequence test above: this callback must survive, because the random node
    // starts the chosen node without taking over its handler.
    chosen->ActionHandler.Add(chosen, [&] { ++chosenCallbacks; });
    Node<ActionNode>("Seq")->StartAction();
    EXPECT_EQ(chosen->plays, 1);
    // The chosen node is still Playing here, yet the step after the random node has already run,
    // as that node completes on starting its choice.
    EXPECT_EQ(InfoLines(), std::vector<std::string>{"after"});
    EXPECT_EQ(Node<ActionNode>("Seq")->ActionStateInfo(), State::Done);
    chosen->Finish();
    EXPECT_EQ(chosenCallbacks, 1) << "the random node leaves the chosen node's callbacks alone";
}

TEST_F(RandomSelectCases, EmptyListIsReportedOnCreationAndWhenPlayedAndNeverCompletes) {
    Load(
        R"([{"name": "Pick", "components": [{"type": "RandomSelectActionNode", "_randomActionNodeList": []}]}])");
    EXPECT_EQ(log.Count("_randomActionNodeList.count = 0"), 1);
    Node<ActionNode>("Pick")->StartAction();
    // Creation and playing log different messages, so each can be counted alone. With nothing to
    // choose, the node has no point at which it completes and remains Playing.
    EXPECT_EQ(log.Count("_randomActionList no one can match the condition"), 1);
    EXPECT_EQ(Node<ActionNode>("Pick")->ActionStateInfo(), State::Playing);
}

// Root runs the timeline and then "tail"; the timeline starts the inner sequence at 0.25 s, which
// waits another 0.25 s before "mid". One round therefore takes about 0.5 s, between the checks at
// 0.4 s and 0.6 s.
TEST_F(RandomSelectCases, CompositesNestAndAResetGroupReplays) {
    Load(R"([
      {"name": "Root", "components": [{"type": "ActionNodeResetter"}, {"type": "SequentialActionNode",
        "_actionNodeList": [{"ref": "line"}, {"ref": "tail"}]}], "children": [
        {"name": "Line", "id": "line", "components": [{"type": "TimelineActionNode", "_timelineActionNodeList": [
          {"_actionNode": {"ref": "inner"}, "_time": 0.25}]}]},
        {"name": "Inner", "id": "inner", "components": [{"type": "SequentialActionNode",
          "_actionNodeList": [{"ref": "wait"}, {"ref": "mid"}]}]},
        {"name": "Wait", "id": "wait", "components": [{"type": "TimeBlockActionNode", "_time": 0.25}]},)" +
         Print("mid", "mid") + "," + Print("tail", "tail") + R"(]}])");
    auto* root = Node<Quillon::Dunmere::SequentialActionNode>("Root");
    for (int round = 1; round <= 2; ++round) {
        root->StartAction();
        Seconds(0.4f);
        // The printed lines add up over the rounds, two in each. At 0.4 s only earlier rounds have
        // contributed: 0 lines in round 1 and 2 lines in round 2.
        EXPECT_EQ(InfoLines().size(), 2u * (round - 1));
        Seconds(0.2f);
        EXPECT_EQ(root->ActionStateInfo(), State::Done);
        EXPECT_EQ(InfoLines().size(), 2u * round);
        // The reset has to reach the child nodes as well as Root. A child left in Done would
        // refuse to start in the second round, which would log an error and hold up the sequence.
        Object("Root")->GetComponent<Quillon::Dunmere::ActionNodeResetter>()->ResetActionNode();
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
