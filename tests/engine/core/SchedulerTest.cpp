/*
 * Checks the runtime's scheduler by stepping a Runtime frame by frame and reading what its
 * components logged. Sequences started on a component are coroutines, followed here through
 * scaled, realtime and next-frame waits, a stopped clock, and the end of their object or of
 * themselves. Calls invoked by name are followed through Recorder's journal, which tests share and
 * SetUp therefore clears. The expected frame numbers rest on RunFrames stepping at 60 fps.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::Runtime;
using engine::Sequence;
using engine::Time;
using testing_support::Recorder;

namespace {

class Sequencer : public engine::Component {
public:
    std::vector<std::string> log;
    // StartSequence runs the body up to its first co_await, so "begin" is logged before any frame.
    Sequence Steps() {
        log.push_back("begin@" + Stamp());
        co_await engine::WaitForSeconds(2);
        log.push_back("after2@" + Stamp());
        co_await engine::WaitForSecondsRealtime(0.5f);
        log.push_back("real@" + Stamp());
        co_await engine::NextFrame();
        log.push_back("next@" + Stamp());
    }
    std::string Stamp() const { return std::to_string(Time::frameCount()); }
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.CreateEmptyScene("T");
        Recorder::Journal().clear();
    }
    Runtime rt;
};

TEST_F(SchedulerTest, SequenceRunsToItsFirstWaitThenResumesOnEachClock) {
    auto* s = rt.CreateGameObject("S")->AddComponent<Sequencer>();
    s->StartSequence(s->Steps());
    ASSERT_EQ(s->log, (std::vector<std::string>{"begin@0"}));
    rt.RunFrames(121);  // 2 s at 60 fps fall due in frame 120
    ASSERT_EQ(s->log.size(), 2u);
    EXPECT_EQ(s->log[1], "after2@120");
    Time::SetTimeScale(0);  // the realtime wait ignores the stopped clock
    // Half a second at 60 fps is 30 frames: 120 + 30 = 150, and NextFrame resumes one frame later,
    // both within these 40.
    rt.RunFrames(40);
    EXPECT_EQ(s->log[2], "real@150");
    EXPECT_EQ(s->log[3], "next@151");
}

TEST_F(SchedulerTest, ScaledWaitsStandStillWhileTimeIsStopped) {
    auto* s = rt.CreateGameObject("S")->AddComponent<Sequencer>();
    Time::SetTimeScale(0);
    s->StartSequence(s->Steps());
    rt.RunFrames(600);
    EXPECT_EQ(s->log.size(), 1u);
    Time::SetTimeScale(1);
    rt.RunFrames(121);
    EXPECT_EQ(s->log.size(), 2u);
}

TEST_F(SchedulerTest, SequenceEndsWithItsObjectsDeactivationOrDestruction) {
    auto* a = rt.CreateGameObject("A")->AddComponent<Sequencer>();
    auto* b = rt.CreateGameObject("B")->AddComponent<Sequencer>();
    a->StartSequence(a->Steps());
    b->StartSequence(b->Steps());
    // Either ending takes the sequence off the scheduler at once, with no frame run in between.
    a->gameObject().SetActive(false);
    engine::Destroy(&b->gameObject());
    EXPECT_EQ(rt.scheduler().activeSequenceCount(), 0);
    a->gameObject().SetActive(true);
    // 200 frames go well past the 120 that the first wait needs, so a surviving sequence would
    // have logged again.
    rt.RunFrames(200);
    EXPECT_EQ(a->log.size(), 1u) << "a deactivated sequence does not come back";
}

TEST_F(SchedulerTest, DelayedCallsByNameRunInScheduleOrderWhenDueTogether) {
    auto* r = rt.CreateGameObject("R")->AddComponent<Recorder>();
    rt.Frame(1 / 60.f);
    Recorder::Journal().clear();
    // At 60 fps 0.1 s is 6 frames and 0.05 s is 3, so ten frames cover both. PingWith invoked by
    // name gets 0 and journals Ping0.
    r->Invoke("PingWith", 0.1f);  // scheduled first but due later
    r->Invoke("Ping", 0.05f);
    rt.RunFrames(10);
    std::vector<std::string> pings;
    for (auto& line : Recorder::Journal())
        if (line.find("Ping") != std::string::npos) pings.push_back(line);
    EXPECT_EQ(pings, (std::vector<std::string>{"R.Ping", "R.Ping0"}));

    Recorder::Journal().clear();  // due in the same frame: schedule order decides
    r->Invoke("PingWith", 0.05f);
    r->Invoke("Ping", 0.05f);
    rt.RunFrames(10);
    pings.clear();
    for (auto& line : Recorder::Journal())
        if (line.find("Ping") != std::string::npos) pings.push_back(line);
    EXPECT_EQ(pings, (std::vector<std::string>{"R.Ping0", "R.Ping"}));
}

TEST_F(SchedulerTest, InvokeOfAnUnknownOperationIsAnErrorAndCancelStopsACall) {
    engine::LogCapture log;
    auto* r = rt.CreateGameObject("R")->AddComponent<Recorder>();
    r->Invoke("NoSuchThing", 0);
    EXPECT_EQ(log.ErrorCount(), 1);
    r->Invoke("Ping", 0.2f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    r->CancelInvoke("Ping");
    // Half a second, well past the 0.2 s at which the cancelled call was due.
    rt.RunFrames(30);
    EXPECT_EQ(
        std::count(Recorder::Journal().begin(), Recorder::Journal().end(), std::string("R.Ping")),
        0);
}

class SelfStopper : public engine::Component {
public:
    int steps = 0;
    Sequence Loop() {
        for (;;) {
            ++steps;
            // The stop only bars later resumption: the body carries on to its next co_await and is
            // left there, so steps stays at 3.
            if (steps == 3) StopAllSequences();  // stopping itself while it runs
            co_await engine::NextFrame();
        }
    }
};

TEST_F(SchedulerTest, ASequenceMayStopItselfWhileRunning) {
    auto* s = rt.CreateGameObject("S")->AddComponent<SelfStopper>();
    s->StartSequence(s->Loop());
    rt.RunFrames(10);
    EXPECT_EQ(s->steps, 3);
    EXPECT_EQ(rt.scheduler().activeSequenceCount(), 0);
}

}  // namespace
