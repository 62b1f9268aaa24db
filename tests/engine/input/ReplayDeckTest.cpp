/*
 * Records a few frames of time and input, plays them back into a new scene and checks that game
 * code sees the same run again. A FrameProbe in the scene notes what Update sees, so two runs can
 * be compared vector by vector. The deck is driven through static calls, in a fixed order: make
 * the scene, start recording or playback, run frames, then stop. The parameterised cases push one
 * live event during playback and check that it works the deck's controls and stays out of the
 * game. The last test covers how many frames a loop should run per tick.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PlatformEvents.h"
#include "engine/input/ReplayDeck.h"
#include "engine/platform/Presentation.h"

using engine::Input;
using engine::KeyCode;
using engine::PlatformEvent;
using engine::PlatformEvents;
using engine::ReplayDeck;

namespace {

// What game code sees each frame: the frame's time and the finger.
class FrameProbe : public engine::Component {
public:
    std::vector<float> frameTimes;
    std::vector<int> touches;
    std::vector<bool> space;
    // Each Update adds one entry to all three vectors, so an index means the same frame in each
    // and two probes can be compared whole.
    void Update() override {
        frameTimes.push_back(engine::Time::unscaledDeltaTime());
        touches.push_back(Input::touchCount());
        space.push_back(Input::GetKey(KeyCode::Space));
    }
};

PlatformEvent Pointer(PlatformEvent::Kind kind, engine::Vector2 at) {
    PlatformEvent e;
    e.kind = kind;
    e.position = at;
    return e;
}

PlatformEvent Key(PlatformEvent::Kind kind, const char* key) {
    PlatformEvent e;
    e.kind = kind;
    e.key = key;
    return e;
}

class ReplayDeckTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    void SetUp() override { engine::InstallPresentation(rt); }
    FrameProbe* NewScene() {
        rt.CreateEmptyScene("T");
        return rt.CreateGameObject("Probe")->AddComponent<FrameProbe>();
    }
    // Uneven frames with a press, a move, a release and a key, as a window gives them.
    void PlayUnevenFrames() {
        // No two times are equal, so a frame given its neighbour's time would show. The events
        // fall on frames 1, 2, 3 and 3: four in all, two of them sharing a frame.
        const float times[] = {0.016f, 0.021f, 0.0139f, 0.05f, 0.0166f, 0.0171f};
        for (int i = 0; i < 6; ++i) {
            if (i == 1) PlatformEvents::Push(Pointer(PlatformEvent::Kind::PointerDown, {10, 20}));
            if (i == 2) PlatformEvents::Push(Pointer(PlatformEvent::Kind::PointerMove, {14, 20}));
            if (i == 3) PlatformEvents::Push(Pointer(PlatformEvent::Kind::PointerUp, {14, 21}));
            if (i == 3) PlatformEvents::Push(Key(PlatformEvent::Kind::KeyDown, "Space"));
            rt.Frame(times[i]);
        }
    }
};

TEST_F(ReplayDeckTest, APlayedTapeGivesEveryFrameItsTimeAndInput) {
    FrameProbe* live = NewScene();
    // Started after the scene is made and before its first frame, so tape frame 0 is also the
    // probe's entry 0.
    ReplayDeck::StartRecording();
    PlayUnevenFrames();
    const engine::InputTape tape = ReplayDeck::StopRecording();
    ASSERT_EQ(tape.Frames(), 6);
    ASSERT_EQ(tape.events.size(), 4u);
    // Frames count from zero. The press was pushed just before the second Frame call, so it
    // belongs to frame 1.
    EXPECT_EQ(tape.events[0].frame, 1);

    FrameProbe* again = NewScene();
    ReplayDeck::StartPlayback(tape);
    // The clock and the finger say otherwise; the tape wins on both.
    for (int i = 0; i < 6; ++i) {
        PlatformEvents::Push(Pointer(PlatformEvent::Kind::PointerDown, {500, 500}));
        rt.Frame(0.1f);
    }
    EXPECT_TRUE(ReplayDeck::PlaybackEnded());
    EXPECT_EQ(ReplayDeck::FramesPerTick(), 0) << "a loop runs no frame past the tape's end";
    EXPECT_EQ(again->frameTimes, live->frameTimes);
    EXPECT_EQ(again->touches, live->touches);
    EXPECT_EQ(again->space, live->space);
    // From here Frame's own argument counts again: 0.03 reaches the probe, while the 0.1 passed
    // six times above was replaced by the taped times.
    ReplayDeck::StopPlayback();
    rt.Frame(0.03f);
    EXPECT_FLOAT_EQ(again->frameTimes.back(), 0.03f) << "the clock is the loop's again";
}

// The player's own input works the replay's controls and never reaches the game.
struct ControlCase {
    const char* name;
    PlatformEvent live;
    bool paused;
    int speed;
    bool left;
};

class ReplayDeckControls : public ReplayDeckTest,
                           public testing::WithParamInterface<ControlCase> {};

TEST_P(ReplayDeckControls, AnswerThePlayer) {
    FrameProbe* probe = NewScene();
    engine::InputTape tape;
    // Ten frames without a single event, so a touch or a Space seen by the probe could come from
    // nowhere but the live event.
    tape.frameTimes.assign(10, 0.02f);
    bool left = false;
    ReplayDeck::StartPlayback(tape, [&] { left = true; });
    // The areas lie side by side along x in the order pause, speed, leave. Presses at x 50, 150
    // and 250 hit one each, and {540, 800} misses them all.
    ReplayDeck::SetControls({{{0, 0}, {100, 100}}, {{100, 0}, {200, 100}}, {{200, 0}, {300, 100}}});
    PlatformEvents::Push(GetParam().live);
    rt.Frame(0.016f);
    EXPECT_EQ(ReplayDeck::Paused(), GetParam().paused);
    EXPECT_EQ(ReplayDeck::Speed(), GetParam().speed);
    EXPECT_EQ(left, GetParam().left);
    EXPECT_EQ(ReplayDeck::Playing(), !GetParam().left);
    // back() needs at least one entry, so the test relies on this Frame call running Update even
    // in the cases that pause or leave.
    EXPECT_EQ(probe->touches.back(), 0);
    EXPECT_FALSE(probe->space.back());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ReplayDeckControls,
    testing::Values(
        ControlCase{"PauseButton", Pointer(PlatformEvent::Kind::PointerDown, {50, 50}), true, 1,
                    false},
        ControlCase{"SpeedButton", Pointer(PlatformEvent::Kind::PointerDown, {150, 50}), false, 2,
                    false},
        ControlCase{"LeaveButton", Pointer(PlatformEvent::Kind::PointerDown, {250, 50}), false, 1,
                    true},
        ControlCase{"Elsewhere", Pointer(PlatformEvent::Kind::PointerDown, {540, 800}), false, 1,
                    false},
        ControlCase{"SpacePauses", Key(PlatformEvent::Kind::KeyDown, "Space"), true, 1, false},
        ControlCase{"RightArrowSpeeds", Key(PlatformEvent::Kind::KeyDown, "RightArrow"), false, 2,
                    false},
        ControlCase{"EscapeLeaves", Key(PlatformEvent::Kind::KeyDown, "Escape"), false, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReplayDeckTest, PausedOrDoubledTheLoopRunsThatManyFrames) {
    NewScene();
    engine::InputTape tape;
    tape.frameTimes.assign(4, 0.02f);
    ReplayDeck::StartPlayback(tape);
    EXPECT_EQ(ReplayDeck::FramesPerTick(), 1);
    ReplayDeck::SetSpeed(2);
    EXPECT_EQ(ReplayDeck::FramesPerTick(), 2);
    ReplayDeck::SetPaused(true);
    EXPECT_EQ(ReplayDeck::FramesPerTick(), 0);
    // Pausing keeps the chosen speed: 2 becomes 0 while paused and is 2 again, not 1, once Space
    // resumes.
    ReplayDeck::HandleLiveInput({Key(PlatformEvent::Kind::KeyDown, "Space")});
    EXPECT_EQ(ReplayDeck::FramesPerTick(), 2) << "the loop hands live input over while paused";
}

}  // namespace
