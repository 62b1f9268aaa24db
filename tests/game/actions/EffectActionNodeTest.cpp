/*
 * Tests action nodes whose effect lies outside the action tree: changing the scene, calling bound
 * methods, printing a line and setting the time scale. They complete as soon as they are started,
 * so a surrounding sequence goes on in the same call. A scene change is only requested by the node
 * and carried out in the next frame, which leaves the remaining steps time to run in the old
 * scene. The tests therefore step single frames and look at the active scene after each. Pointers
 * to nodes belong to the scene they were looked up in and must be fetched again after a change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/actions/LoadNextSceneActionNode.h"
#include "game/level/TimeManager.h"
#include "support/ActionSceneFixture.h"
#include "support/CaseName.h"

using Quillon::Dunmere::ActionNode;
using State = ActionNode::ActionState;
using testing_support::ActionSceneTest;

namespace {

// One way to change the scene: the component's JSON is pasted into the test scene, and sceneAfter
// names the scene that must be active after the second frame.
struct SceneChange {
    const char* name;
    const char* node;  // the scene node's component, with its fields
    const char* sceneAfter;
};

class SceneChangeInSequence : public ActionSceneTest,
                              public ::testing::WithParamInterface<SceneChange> {};

// Nothing here calls StartAction. The StartActionNode on Seq starts the sequence by itself in the
// first frame, so the request and the steps after it happen within a running frame, as they do in
// play.
TEST_P(SceneChangeInSequence, TheNextStepsRunBeforeTheSceneChanges) {
    Load(std::string(R"([
      {"name": "Change", "id": "change", "components": [)") +
         GetParam().node + R"(]},
      {"name": "After", "id": "after", "components": [{"type": "PrintStringActionNode", "_text": "still here"}]},
      {"name": "Seq", "components": [{"type": "StartActionNode", "_actionNodeList": [{"ref": "seq"}]}],
       "children": [{"name": "SeqNode", "id": "seq", "components": [{"type": "SequentialActionNode",
         "_actionNodeList": [{"ref": "change"}, {"ref": "after"}]}]}]}])");
    auto* seq = Node<ActionNode>("SeqNode");
    rt->Frame(1 / 60.f);
    EXPECT_EQ(InfoLines(), std::vector<std::string>{"still here"});
    EXPECT_EQ(seq->ActionStateInfo(), State::Done);
    EXPECT_EQ(rt->activeScene().name(), "Actions") << "the load waits for the next frame";
    rt->Frame(1 / 60.f);
    EXPECT_EQ(rt->activeScene().name(), GetParam().sceneAfter);
    EXPECT_EQ(log.ErrorCount(), 0);
    // A reloaded scene has the same name as before, so the name check proves nothing for that
    // case. Finding a different node object does. The old pointer is only compared, not followed,
    // since its scene has been replaced.
    if (std::string(GetParam().sceneAfter) == "Actions") {
        auto* fresh = Node<ActionNode>("SeqNode");
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, seq) << "a reload creates the nodes afresh";
    }
}

// "Other" follows "Actions" in the build list, so loading by name and loading the next scene must
// end in the same place.
INSTANTIATE_TEST_SUITE_P(
    Nodes, SceneChangeInSequence,
    ::testing::Values(
        SceneChange{"ByName", R"({"type": "LoadSceneActionNode", "_sceneName": "Other"})", "Other"},
        SceneChange{"Next", R"({"type": "LoadNextSceneActionNode"})", "Other"},
        SceneChange{"Reload", R"({"type": "ReloadSceneActionNode"})", "Actions"}),
    testing_support::CaseName());

class SceneChangeErrors : public ActionSceneTest {};

TEST_F(SceneChangeErrors, NoNextSceneAfterTheLastOrOutsideTheBuildListAndNoUnnamedScene) {
    WriteScene("Other", R"([{"name": "Next", "components": [{"type": "LoadNextSceneActionNode"}]},
                           {"name": "Unnamed", "components": [{"type": "LoadSceneActionNode"}]}])");
    Load("[]");
    // "Other" has index 1 and is the last of two scenes, so the next index would be 2, outside 0
    // to 1.
    ASSERT_TRUE(rt->LoadSceneNow("Other"));
    Node<ActionNode>("Next")->StartAction();
    EXPECT_TRUE(log.Contains("Scene build index 2 is out of range (0 to 1)"));
    Node<ActionNode>("Unnamed")->StartAction();
    EXPECT_TRUE(log.Contains("'Unnamed' (LoadSceneActionNode) has no _sceneName to load"));
    EXPECT_EQ(Node<ActionNode>("Next")->ActionStateInfo(), State::Done)
        << "a parent sequence goes on";
    EXPECT_EQ(Node<ActionNode>("Unnamed")->ActionStateInfo(), State::Done);
    // A requested load is carried out one frame later, so two frames are enough to show that the
    // failed nodes requested none.
    rt->RunFrames(2);
    EXPECT_EQ(rt->activeScene().name(), "Other");

    // A scene made at run time has no place in the build list and so no index to count on from. If
    // it were treated as index -1, adding one would give 0 and load the first scene.
    rt->CreateEmptyScene("Scratch");
    auto* next =
        rt->CreateGameObject("Loose")->AddComponent<Quillon::Dunmere::LoadNextSceneActionNode>();
    next->StartAction();
    EXPECT_TRUE(log.Contains(
        "'Loose' (LoadNextSceneActionNode) is in a scene outside the build list; no next scene"));
    rt->RunFrames(2);
    EXPECT_EQ(rt->activeScene().name(), "Scratch") << "not the scene at index 0";
}

class OtherEffects : public ActionSceneTest {};

TEST_F(OtherEffects, EventListCallsInOrderThenCompletesAndPrintLogsAnInfoLine) {
    // Target carries two action nodes, so the bindings must pick the right one by component name
    // and not just by object.
    Load(R"([
      {"name": "Target", "id": "t", "components": [{"type": "PrintStringActionNode", "_text": "from the list"},
                                                   {"type": "ManualActionNode"}]},
      {"name": "Events", "components": [{"type": "EventListActionNode", "_eventList": [
        {"target": {"ref": "t"}, "component": "PrintStringActionNode", "method": "StartAction"},
        {"target": {"ref": "t"}, "component": "ManualActionNode", "method": "StartAction"}]}]}])");
    auto* events = Node<ActionNode>("Events");
    auto* manual = Node<testing_support::ManualActionNode>("Target");
    bool manualRanFirst = false;
    // Samples the manual node at the moment of completion. Were the handler called before the
    // second binding, plays would still be 0 and the flag would stay false.
    events->ActionHandler.Add(events, [&] { manualRanFirst = manual->plays == 1; });
    events->StartAction();
    EXPECT_EQ(InfoLines(), std::vector<std::string>{"from the list"});
    EXPECT_TRUE(manualRanFirst) << "every bound call runs before the node completes";
    // The manual node is never finished, so Done here also shows that the event list does not wait
    // for the nodes it starts.
    EXPECT_EQ(events->ActionStateInfo(), State::Done);
    EXPECT_EQ(log.ErrorCount(), 0);
}

// TimeManager stops the clock, the node is played while it is stopped, and TimeManager starts it
// again. The node only completes: a stop of its own would be a second one, which the guard would
// report as an error.
TEST_F(OtherEffects, SetTimeScaleOnlyCompletesAndLeavesTheClockToTimeManager) {
    Load(R"([{"name": "Systems", "components": [{"type": "TimeManager"}]},
             {"name": "Slow", "components": [{"type": "SetTimeScaleActionNode", "_timeScale": 0}]}])");
    rt->Frame(1 / 60.f);
    auto* time = Node<Quillon::Dunmere::TimeManager>("Systems");
    time->SetTimeScaleToZero();
    Node<ActionNode>("Slow")->StartAction();
    EXPECT_EQ(Node<ActionNode>("Slow")->ActionStateInfo(), State::Done);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    time->RecoverTimeScale();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(log.ErrorCount(), 0)
        << "the stop-and-restart guard saw exactly one stop and one restart";
}

}  // namespace
