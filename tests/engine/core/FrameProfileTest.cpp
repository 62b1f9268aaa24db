// The frame profile on a clock the test moves itself: modules and scripts
// "spend" known times at their places in the frame, and each stage must get
// exactly its own, the frame all of it, the window about a second of frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeModule.h"
#include "support/CaseName.h"

namespace {

using engine::FrameProfile;
using engine::FrameStage;

// FakeNow is a plain function without state, so the time it returns lives in a global. It moves
// only when a hook or a test callback adds to it, which makes the measured times exact.
int64_t gClock = 0;
int64_t FakeNow() {
    return gClock;
}
// One millisecond in clock units, so the clock counts nanoseconds while the profile reports
// milliseconds.
constexpr int64_t kMs = 1'000'000;

// Milliseconds each hook of the frame spends on the fake clock.
struct Costs {
    int64_t fixedUpdate = 0, physicsStep = 0, input = 0, update = 0, animate = 0, lateUpdate = 0,
            render = 0, endFrame = 0;
};

// Stands for the engine's modules: each hook advances the fake clock by its configured cost, as if
// work had taken that long.
class Spender : public engine::RuntimeModule {
public:
    // Points at the fixture's costs, so a test can change them between frames and the next frame
    // spends the new amounts. The hooks read it unchecked, so it must be set before a frame runs.
    const Costs* costs = nullptr;
    void PhysicsStep(float) override { gClock += costs->physicsStep * kMs; }
    void PlatformInput() override { gClock += costs->input * kMs; }
    void Animate(float, float) override { gClock += costs->animate * kMs; }
    void Render() override { gClock += costs->render * kMs; }
    void EndFrame() override { gClock += costs->endFrame * kMs; }
};

// The script side of the same scheme. Its three hooks run at different places in the frame but
// count towards one stage, Scripts.
class SpendingScript : public engine::Component {
public:
    const Costs* costs = nullptr;
    void FixedUpdate() override { gClock += costs->fixedUpdate * kMs; }
    void Update() override { gClock += costs->update * kMs; }
    void LateUpdate() override { gClock += costs->lateUpdate * kMs; }
};

class FrameProfileTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    Costs costs;

    void SetUp() override {
        // The clock is shared by the tests in this process, so each starts it again from zero.
        gClock = 0;
        rt.CreateEmptyScene("Profiled");
        rt.GetOrAddModule<Spender>().costs = &costs;
        rt.CreateGameObject("Script")->AddComponent<SpendingScript>()->costs = &costs;
        // The fake clock goes in before measuring is switched on, so no reading comes from the
        // real one.
        rt.profile().SetClock(&FakeNow);
        rt.profile().SetEnabled(true);
    }
    // Adds up the stages so tests can compare them with frameMs, which may be larger because some
    // frame time belongs to no stage.
    double StageSum(const FrameProfile::Times& t) {
        double sum = 0;
        for (double ms : t.stageMs) sum += ms;
        return sum;
    }
};

TEST_F(FrameProfileTest, EachStageGetsTheTimeSpentInItAndTheFrameAllOfIt) {
    // The costs are all different, so time booked to the wrong stage changes a checked number.
    // They sum to 36, of which the stages get 2 + 3 + 11 + 5 + 7 = 28 and the end of the frame the
    // other 8.
    costs = {.fixedUpdate = 1,
             .physicsStep = 2,
             .input = 3,
             .update = 4,
             .animate = 5,
             .lateUpdate = 6,
             .render = 7,
             .endFrame = 8};
    rt.Frame(0.02f);  // one physics step
    const FrameProfile::Times& last = rt.profile().last();
    EXPECT_DOUBLE_EQ(last[FrameStage::Physics], 2);
    EXPECT_DOUBLE_EQ(last[FrameStage::Input], 3);
    EXPECT_DOUBLE_EQ(last[FrameStage::Scripts], 1 + 4 + 6) << "FixedUpdate, Update and LateUpdate";
    EXPECT_DOUBLE_EQ(last[FrameStage::Animation], 5);
    EXPECT_DOUBLE_EQ(last[FrameStage::Drawing], 7);
    EXPECT_DOUBLE_EQ(last[FrameStage::UI], 0) << "no canvas was drawn";
    EXPECT_DOUBLE_EQ(last.frameMs, 36) << "the end of the frame is the frame's, no stage's";
    EXPECT_LE(StageSum(last), last.frameMs);
}

TEST_F(FrameProfileTest, ASceneLoadIsTheFramesTimeAndNoStages) {
    engine::LogCapture log;
    costs.update = 1;
    // A load that fails is reported from inside the frame it was due in, as a load happens.
    rt.SceneLoadFailed.Add([](const std::string&) { gClock += 9 * kMs; });
    // The request is only carried out in the next frame, where its failure callback spends 9 ms.
    // With 1 ms of Update the frame takes 10, and just that 1 belongs to a stage.
    rt.RequestSceneLoad(99);
    rt.Frame(1.0f / 60.0f);
    const FrameProfile::Times& last = rt.profile().last();
    EXPECT_DOUBLE_EQ(last[FrameStage::Scripts], 1);
    EXPECT_DOUBLE_EQ(last.frameMs, 10);
    EXPECT_DOUBLE_EQ(StageSum(last), 1);
    EXPECT_EQ(log.ErrorCount(), 1) << "the refused build index";
}

// Frames of the given delta and time scale; how many of them ran each stage.
struct CountCase {
    const char* name;
    float delta;
    float timeScale;
    int frames;
    // Frames in which at least one physics step ran, not the number of steps.
    long physicsFrames;
};

class FrameProfileCounts : public FrameProfileTest,
                           public ::testing::WithParamInterface<CountCase> {};

TEST_P(FrameProfileCounts, StagesThatRanAreCountedByFrame) {
    const CountCase& c = GetParam();
    rt.timeData().timeScale = c.timeScale;
    costs = {.fixedUpdate = 1, .physicsStep = 1, .update = 1, .render = 1};
    for (int i = 0; i < c.frames; ++i) {
        rt.Frame(c.delta);
        EXPECT_LE(StageSum(rt.profile().last()), rt.profile().last().frameMs) << "frame " << i;
    }
    const FrameProfile& p = rt.profile();
    EXPECT_EQ(p.frames(), c.frames);
    EXPECT_EQ(p.StageFrames(FrameStage::Physics), c.physicsFrames);
    // Input and Animation cost nothing in this test, yet they must be counted: a stage counts
    // because it ran, even if it took 0 ms. These stages also run in each frame when the time
    // scale is zero.
    for (FrameStage s :
         {FrameStage::Input, FrameStage::Scripts, FrameStage::Animation, FrameStage::Drawing})
        EXPECT_EQ(p.StageFrames(s), c.frames) << engine::FrameStageName(s);
    EXPECT_EQ(p.StageFrames(FrameStage::UI), 0) << "nothing was drawn";
    EXPECT_LE(StageSum(p.mean()), p.mean().frameMs);
    // A stage is never longer than its own frame, so its maximum cannot exceed the longest frame,
    // even when the two come from different frames.
    for (double ms : p.max().stageMs) EXPECT_LE(ms, p.max().frameMs);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameProfileCounts,
                         ::testing::Values(
                             // 60 frames of 1/60 s hold 50 steps of 0.02 s, at most one a frame.
                             CountCase{"SixtyFramesASecond", 1.0f / 60.0f, 1.0f, 60, 50},
                             // Two steps a frame are still one frame that ran physics.
                             CountCase{"TwentyFramesASecond", 1.0f / 20.0f, 1.0f, 20, 20},
                             CountCase{"TimeStandsStill", 1.0f / 60.0f, 0.0f, 60, 0}),
                         testing_support::CaseName{});

TEST_F(FrameProfileTest, TheAverageCoversTheLastSecondAndTheMeanAndMaxTheWholeRun) {
    costs.update = 1;
    for (int i = 0; i < 60; ++i) rt.Frame(1.0f / 60.0f);
    costs.update = 3;
    for (int i = 0; i < 60; ++i) rt.Frame(1.0f / 60.0f);
    const FrameProfile& p = rt.profile();
    EXPECT_NEAR(p.average()[FrameStage::Scripts], 3, 1e-9) << "only the second second";
    EXPECT_NEAR(p.average().frameMs, 3, 1e-9);
    // The rate follows the delta passed to Frame, not the fake clock, on which 3 ms frames would
    // give about 333 a second.
    EXPECT_NEAR(p.framesPerSecond(), 60, 0.01);
    // Sixty frames of 1 ms and sixty of 3 ms give (60 + 180) / 120 = 2.
    EXPECT_NEAR(p.mean()[FrameStage::Scripts], 2, 1e-9);
    EXPECT_NEAR(p.max()[FrameStage::Scripts], 3, 1e-9);
    EXPECT_EQ(p.frames(), 120);
}

TEST_F(FrameProfileTest, FramesFasterThanTheWindowHoldsGetAShorterWindow) {
    costs.update = 1;
    // A second and a half at 2000 frames a second. The averages must still be right when the
    // window spans less than a second.
    for (int i = 0; i < 3000; ++i) rt.Frame(1.0f / 2000.0f);
    EXPECT_NEAR(rt.profile().framesPerSecond(), 2000, 1);
    EXPECT_NEAR(rt.profile().average().frameMs, 1, 1e-9);
}

TEST_F(FrameProfileTest, OffOrOutsideAFrameNothingIsMeasured) {
    costs.update = 1;
    rt.profile().SetEnabled(false);
    rt.RunFrames(10);
    EXPECT_EQ(rt.profile().frames(), 0);
    rt.profile().SetEnabled(true);
    // The clock moved 10 ms during the unmeasured frames. A lap that counted here could charge
    // that time to Drawing, which is why its maximum is checked below.
    rt.profile().Lap(FrameStage::Drawing);  // a screenshot after the run draws outside frames
    rt.Frame(1.0f / 60.0f);
    EXPECT_EQ(rt.profile().frames(), 1);
    EXPECT_DOUBLE_EQ(rt.profile().max()[FrameStage::Drawing], 0);
    rt.profile().Reset();
    EXPECT_EQ(rt.profile().frames(), 0);
    EXPECT_DOUBLE_EQ(rt.profile().average().frameMs, 0);
}

}  // namespace
