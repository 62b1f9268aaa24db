/*
 * Drives input from end to end: events go into the platform's queue, a Runtime frame takes them
 * in, and the tests then read Input or what a component saw in its Update. An event has to be
 * pushed before the Frame that should show it, and states such as key down or Began last for one
 * frame. Queue and Input are reached through static calls, not through the fixture's Runtime.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/Presentation.h"
#include "support/Recorder.h"

using engine::Input;
using engine::KeyCode;
using engine::PlatformEvent;
using engine::PlatformEvents;
using engine::Touch;

namespace {

// Samples what game code sees in its frame tick.
class InputProbe : public engine::Component {
public:
    // Update adds one entry per frame to each list, so the index is the frame's number since the
    // probe was made.
    std::vector<bool> escapeDown, escapeHeld;
    std::vector<int> touches;
    void Update() override {
        escapeDown.push_back(Input::GetKeyDown(KeyCode::Escape));
        escapeHeld.push_back(Input::GetKey(KeyCode::Escape));
        touches.push_back(Input::touchCount());
    }
};

class InputTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    InputProbe* probe = nullptr;
    // The scene has to exist before the probe is created in it.
    void SetUp() override {
        rt.CreateEmptyScene("T");
        engine::InstallPresentation(rt);
        probe = rt.CreateGameObject("Probe")->AddComponent<InputProbe>();
    }
    // The switch is static and would carry over into the next test, so it is turned on again after
    // each one.
    void TearDown() override { Input::SetMultiTouchEnabled(true); }
    // The defaults let a call name only what its event uses: a key event the key, a pointer event
    // the position and, for a second finger, the id.
    static void Push(PlatformEvent::Kind kind, const char* key = "", engine::Vector2 at = {},
                     int id = 0) {
        PlatformEvent e;
        e.kind = kind;
        e.key = key;
        e.position = at;
        e.touchId = id;
        PlatformEvents::Push(e);
    }
};

TEST_F(InputTest, EscapeIsDownForOneFrameAndHeldUntilReleased) {
    Push(PlatformEvent::Kind::KeyDown, "Escape");
    rt.Frame(1 / 60.f);
    rt.Frame(1 / 60.f);
    Push(PlatformEvent::Kind::KeyUp, "Escape");
    rt.Frame(1 / 60.f);
    EXPECT_EQ(probe->escapeDown, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(probe->escapeHeld, (std::vector<bool>{true, true, false}));
}

TEST_F(InputTest, KeyNamesOfThePlatformMapToKeyCodes) {
    // Going from code to name and back must end at the same code; a name nobody knows gives None
    // instead of failing.
    for (KeyCode k : {KeyCode::Escape, KeyCode::Menu, KeyCode::Keypad1, KeyCode::Keypad2})
        EXPECT_EQ(engine::KeyCodeFromName(engine::KeyCodeName(k)), k);
    EXPECT_EQ(engine::KeyCodeFromName("NoSuchKey"), KeyCode::None);
}

TEST_F(InputTest, FocusLossAndReturnReachOnApplicationPauseOnce) {
    auto& journal = testing_support::Recorder::Journal();
    rt.CreateGameObject("Rec")->AddComponent<testing_support::Recorder>()->label = "rec";
    rt.Frame(1 / 60.f);
    // Drops what the recorder wrote during its first frame, leaving only lines caused by the
    // events below.
    journal.clear();
    // The window reports focus lost and minimised together; the game hears one pause.
    Push(PlatformEvent::Kind::ApplicationPause);
    Push(PlatformEvent::Kind::ApplicationPause);
    rt.Frame(1 / 60.f);
    Push(PlatformEvent::Kind::ApplicationResume);
    rt.Frame(1 / 60.f);
    std::vector<std::string> pauses;
    for (auto& line : journal)
        if (line.find("Pause") != std::string::npos || line.find("Resume") != std::string::npos)
            pauses.push_back(line);
    EXPECT_EQ(pauses, (std::vector<std::string>{"rec.Pause", "rec.Resume"}));
}

TEST_F(InputTest, TouchPhasesRunFromBeganToEnded) {
    Push(PlatformEvent::Kind::PointerDown, "", {100, 200});
    rt.Frame(1 / 60.f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    rt.Frame(1 / 60.f);
    EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Stationary);
    EXPECT_TRUE(Input::GetMouseButton(0));
    Push(PlatformEvent::Kind::PointerMove, "", {130, 180});
    rt.Frame(1 / 60.f);
    EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Moved);
    // The move since the frame before: 130 - 100 = 30 and 180 - 200 = -20.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, engine::Vector2(30, -20));
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(130, 180, 0));
    // A lifted finger still counts as a touch for one frame, so that game code can see Ended; the
    // count falls to 0 in the frame after.
    Push(PlatformEvent::Kind::PointerUp, "", {130, 180});
    rt.Frame(1 / 60.f);
    EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    rt.Frame(1 / 60.f);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
    // Both events wait for the same frame, so down and up are true together while the button no
    // longer counts as held.
    Push(PlatformEvent::Kind::PointerDown, "", {5, 5});
    Push(PlatformEvent::Kind::PointerUp, "", {5, 5});
    rt.Frame(1 / 60.f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, MultiTouchSwitchLimitsTheCountToTheFirstFinger) {
    Push(PlatformEvent::Kind::PointerDown, "", {10, 10}, 0);
    Push(PlatformEvent::Kind::PointerDown, "", {50, 50}, 1);
    rt.Frame(1 / 60.f);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).position, engine::Vector2(50, 50));
    // Takes effect at once, with no frame in between and both fingers still down. Index 1 is then
    // out of range and reads fingerId 0, where the second finger would read 1.
    Input::SetMultiTouchEnabled(false);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "out of range reads as an empty touch";
}

}  // namespace
