/*
 * Plays small animator controllers frame by frame and checks what their clips do to the scene and
 * which events they fire. Each test writes a controller as JSON, hangs an animator on an object,
 * steps the runtime at 60 frames a second, then reads transforms and the probe's list of calls. An
 * entry in that list gives the function, its argument if it has one, and the frame it ran on, as
 * in "MarkWith7@16". Since an event fires on the first frame at or past its time, the expected
 * frame is the time multiplied by 60 and rounded up.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/AnimatorFixture.h"
#include "support/CaseName.h"

using engine::Animator;
using engine::GameObject;
using engine::Time;
using testing_support::AnimatorFixture;
using testing_support::AnimEventProbe;

namespace {

using Calls = std::vector<std::string>;

// Event times sit between frames (0.255 s is frame 15.3 at 60 fps) so no test
// hangs on float rounding at a frame edge.
constexpr const char* kShow = R"({
  "clips": {"Show": {"length": 1, "curves": [
      {"path": "Title", "type": "Transform", "property": "localPosition.y", "keys": [[0, 0], [1, 100]]},
      {"path": "Title/Icon", "type": "Transform", "property": "localScale.x", "keys": [[0, 1], [1, 3]]},
      {"path": "Title/Icon", "type": "GameObject", "property": "active", "keys": [[0, 0], [0.6, 1]]},
      {"type": "Transform", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]]}],
    "events": [{"time": 0, "function": "Mark"}, {"time": 0.255, "function": "MarkWith", "arg": 7},
               {"time": 0.805, "function": "Mark"}]}},
  "layers": [{"states": [{"name": "Show", "clip": "Show"}]}]
})";

// Tests that need an object tree share this fixture. Its probe pointer refers to the object built
// by the latest Panel call, so a test that builds a second panel would lose sight of the first
// one's calls.
class AnimatorClipTest : public AnimatorFixture {
protected:
    // Panel / Title / Icon, with the icon hidden, an animator and an event probe on the panel.
    Animator* Panel(const std::string& controller, const std::string& json) {
        // The file has to exist before SetController names it below.
        content.Write("animators/" + controller + ".json", json);
        GameObject* panel = rt.CreateGameObject("Panel");
        GameObject* title = rt.CreateGameObject("Title", &panel->transform());
        // The icon starts inactive so that the clip's "active" curve has something to change.
        rt.CreateGameObject("Icon", &title->transform())->SetActive(false);
        probe = panel->AddComponent<AnimEventProbe>();
        auto* a = panel->AddComponent<Animator>();
        a->SetController("animators/" + controller + ".json");
        return a;
    }
    // Walks down one child per path segment. For "Title/Icon" the first pass takes characters 0 to
    // 4 and moves s to 6, the second takes "Icon" and moves s to 11, past the end. Every segment
    // must name an existing child; an empty path gives the animator's own transform.
    engine::Transform& At(Animator* a, const std::string& path) {
        engine::Transform* t = &a->transform();
        for (size_t s = 0, e; s < path.size(); s = e + 1) {
            // After the last slash find returns npos, and min turns that into the path's length,
            // so the final segment ends there and s cannot wrap round to 0.
            e = std::min(path.find('/', s), path.size());
            t = t->Find(path.substr(s, e - s));
        }
        return *t;
    }
    AnimEventProbe* probe = nullptr;
};

TEST_F(AnimatorClipTest, CurvesDriveObjectsBelowTheAnimatorByPath) {
    Animator* a = Panel("Show", kShow);
    // Half of the one-second clip: y is half of 100, the scale is midway from 1 to 3, the angle is
    // half of 90. The flag's curve climbs from 0 to 1 over 0.6 s, so it passes its halfway value
    // at 0.3 s, before this frame.
    Step(30);  // 0.5 s
    EXPECT_NEAR(At(a, "Title").localPosition().y, 50, 1e-3);
    EXPECT_NEAR(At(a, "Title/Icon").localScale().x, 2, 1e-4);
    EXPECT_NEAR(a->transform().localEulerAngles().z, 45, 1e-3);
    EXPECT_TRUE(At(a, "Title/Icon").gameObject().activeSelf()) << "past the flag's halfway point";
    Step(60);  // a one-shot clip holds its last pose
    EXPECT_FLOAT_EQ(At(a, "Title").localPosition().y, 100);
    EXPECT_FLOAT_EQ(a->transform().localEulerAngles().z, 90);
    // The pose stops at the end but the state's time runs on: 90 frames are 1.5 s, or 1.5 lengths
    // of this clip.
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime(), 1.0f);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(AnimatorClipTest, LoopingClipWrapsItsCurvesAndEvents) {
    Animator* a = Panel("Spin", R"({
      "clips": {"Spin": {"length": 0.5, "loop": true,
        "curves": [{"path": "Title", "type": "Transform", "property": "localPosition.x", "keys": [[0, 0], [0.5, 10]]}],
        "events": [{"time": 0.105, "function": "Mark"}]}},
      "layers": [{"states": [{"name": "Spin", "clip": "Spin"}]}]})");
    // After 1.25 s the third pass is 0.25 s in, halfway through the 0.5 s clip, so x is 5. The
    // event comes round at 0.105, 0.605 and 1.105 s, which are frames 6.3, 36.3 and 66.3, hence 7,
    // 37 and 67.
    Step(75);  // 1.25 s: two and a half passes
    EXPECT_NEAR(At(a, "Title").localPosition().x, 5, 1e-3);
    EXPECT_EQ(probe->calls, (Calls{"Mark@7", "Mark@37", "Mark@67"}));
}

// The broken curve is listed first, so a reader that gave up at the first missing object would
// leave Title unmoved. The count of one over 30 frames shows that the report is not repeated each
// frame.
TEST_F(AnimatorClipTest, MissingChildIsReportedOnceAndTheRestStillPlays) {
    Animator* a = Panel("Lost", R"({
      "clips": {"C": {"length": 1, "curves": [
        {"path": "Title/Gone", "type": "Transform", "property": "localPosition.x", "keys": [[0, 0], [1, 1]]},
        {"path": "Title", "type": "Transform", "property": "localPosition.x", "keys": [[0, 0], [1, 10]]}]}},
      "layers": [{"states": [{"name": "S", "clip": "C"}]}]})");
    Step(30);
    EXPECT_EQ(log.Count("Animator on 'Panel': curve Transform.localPosition.x at path 'Title/Gone' "
                        "has no object at that path"),
              1);
    EXPECT_NEAR(At(a, "Title").localPosition().x, 5, 1e-3);
}

// One run of the same clip under a given clock and time scale, with the complete list of calls
// expected from it.
struct ClockCase {
    const char* name;
    Animator::UpdateMode mode;
    float timeScale;
    Calls calls;  // over the first 90 frames
};

// GoogleTest finds this by argument lookup and prints the case's name in place of a dump of its
// bytes.
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

// The base is already a GoogleTest fixture, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class AnimatorClockTest : public AnimatorClipTest,
                          public ::testing::WithParamInterface<ClockCase> {};

TEST_P(AnimatorClockTest, EventsFireOnceAtTheirTimeInTheAnimatorsClock) {
    const ClockCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    Animator* a = Panel("Show", kShow);
    // The mode is set before the first step, so no frame runs on another clock.
    a->SetUpdateMode(c.mode);
    Step(90);
    EXPECT_EQ(probe->calls, c.calls);
}

// At full speed 0.255 s is frame 15.3 and 0.805 s is frame 48.3, hence 16 and 49. At half speed
// they take twice as many frames: 30.6 gives 31, while 96.6 lies beyond the 90 frames run, so the
// last Mark is absent. On unscaled time the scale makes no difference.
INSTANTIATE_TEST_SUITE_P(
    Modes, AnimatorClockTest,
    ::testing::Values(ClockCase{"NormalRunning",
                                Animator::UpdateMode::Normal,
                                1,
                                {"Mark@1", "MarkWith7@16", "Mark@49"}},
                      ClockCase{"NormalHalfSpeed",
                                Animator::UpdateMode::Normal,
                                0.5f,
                                {"Mark@1", "MarkWith7@31"}},
                      // Entering the state still fires its start, but the clip stands still.
                      ClockCase{"NormalStopped", Animator::UpdateMode::Normal, 0, {"Mark@1"}},
                      ClockCase{"UnscaledStopped",
                                Animator::UpdateMode::UnscaledTime,
                                0,
                                {"Mark@1", "MarkWith7@16", "Mark@49"}},
                      ClockCase{"UnscaledHalfSpeed",
                                Animator::UpdateMode::UnscaledTime,
                                0.5f,
                                {"Mark@1", "MarkWith7@16", "Mark@49"}}),
    testing_support::CaseName());

TEST_F(AnimatorClipTest, UnscaledMenuKeepsMovingWhileTimeIsStopped) {
    Time::SetTimeScale(0);
    Animator* a = Panel("Show", kShow);
    a->SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    Step(30);
    EXPECT_NEAR(At(a, "Title").localPosition().y, 50, 1e-3);
    // Changing the clock in mid-clip keeps the position reached; with the scale still 0, the next
    // 30 frames add nothing.
    a->SetUpdateMode(Animator::UpdateMode::Normal);
    Step(30);
    EXPECT_NEAR(At(a, "Title").localPosition().y, 50, 1e-3) << "scaled clock is frozen";
}

// Hide and MarkWith share the time 0.255 and fire in listed order. Hide switches the object off on
// frame 16, so MarkWith must not follow in that same frame, nor in the 44 hidden frames after it.
TEST_F(AnimatorClipTest, EventThatHidesTheObjectStopsTheRestUntilShownAgain) {
    Animator* a = Panel("Hide", R"({
      "clips": {"Out": {"length": 1, "events": [
        {"time": 0, "function": "Mark"}, {"time": 0.255, "function": "Hide"},
        {"time": 0.255, "function": "MarkWith", "arg": 1}]}},
      "layers": [{"states": [{"name": "Out", "clip": "Out"}]}]})");
    Step(60);
    EXPECT_EQ(probe->calls, (Calls{"Mark@1", "Hide@16"}));
    a->gameObject().SetActive(true);
    Step();
    // The frame count went on while the object was hidden, so the first frame after showing it is
    // 61, and the event at time 0 fires again there.
    EXPECT_EQ(probe->calls.back(), "Mark@61") << "shown again, the clip starts over";
}

// Both events are due on frame 7 (0.105 s is 6.3 frames). The first one changes the state, so the
// second belongs to a clip that is no longer playing and is dropped. Other has no clip, which
// keeps the list free of further calls.
TEST_F(AnimatorClipTest, EventThatSwitchesStateLeavesTheRestOfTheOldClip) {
    Animator* a = Panel("Jump", R"({
      "clips": {"A": {"length": 1, "events": [
        {"time": 0.105, "function": "PlayOther"}, {"time": 0.105, "function": "Mark"}]}},
      "layers": [{"states": [{"name": "A", "clip": "A"}, {"name": "Other"}]}]})");
    Step(30);
    EXPECT_EQ(probe->calls, (Calls{"PlayOther@7"}));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Other"));
}

TEST_F(AnimatorClipTest, EventReachesEveryComponentWithTheOperationAndReportsNone) {
    content.Write("animators/Ping.json", R"({
      "clips": {"P": {"length": 1, "events": [{"time": 0.105, "function": "Mark"}]}},
      "layers": [{"states": [{"name": "P", "clip": "P"}]}]})");
    GameObject* twin = rt.CreateGameObject("Twin");
    auto* first = twin->AddComponent<AnimEventProbe>();
    auto* second = twin->AddComponent<AnimEventProbe>();
    twin->AddComponent<Animator>()->SetController("animators/Ping.json");
    rt.CreateGameObject("Bare")->AddComponent<Animator>()->SetController("animators/Ping.json");
    // Ten frames reach past the event at frame 7, and the clip does not loop, so it fires once for
    // each animator.
    Step(10);
    EXPECT_EQ(first->calls, (Calls{"Mark@7"}));
    EXPECT_EQ(second->calls, (Calls{"Mark@7"}));
    EXPECT_EQ(log.Count("AnimationEvent 'Mark' on 'Bare' has no receiver"), 1);
    // This counts the whole log, so it also shows that Twin, which has receivers, reported
    // nothing.
    EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace
