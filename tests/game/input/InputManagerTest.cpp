#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/PlatformEvents.h"
#include "game/input/InputManager.h"
#include "support/TestContent.h"

using engine::PlatformEvent;
using engine::PlatformEvents;
using engine::Vector2;
using Quillon::Dunmere::InputManager;

namespace {

// One frame's signals, in the order held, pressed, released, dragged. The defaulted comparison
// checks all four, so an expected value also states which signals must be off.
struct Seen {
    bool held, down, up, drag;
    bool operator==(const Seen&) const = default;
};

// Reads the signals in its frame tick, as the player states do.
class SignalReader : public engine::Component {
public:
    std::vector<Seen> frames;
    void Update() override {
        const InputManager* in = InputManager::Instance();
        frames.push_back({in->ClickPanel(), in->ClickPanelDown(), in->ClickPanelUp(), in->Drag()});
    }
};

class InputManagerTest : public ::testing::Test {
protected:
    InputManagerTest() {
        rt.CreateEmptyScene("Input");
        engine::GameObject* systems = rt.CreateGameObject("Systems");
        input = systems->AddComponent<InputManager>();
        input->SetDragDistance(40);
        reader = rt.CreateGameObject("Reader")->AddComponent<SignalReader>();
        rt.Frame(1 / 60.f);
        reader->frames.clear();
    }
    void MoveMouse(Vector2 p) {
        PlatformEvents::Push({PlatformEvent::Kind::PointerMove, p, 0, {}});
    }
    Seen Frame() {
        rt.Frame(1 / 60.f);
        return reader->frames.back();
    }

    engine::Runtime rt;
    InputManager* input = nullptr;
    SignalReader* reader = nullptr;
};

TEST_F(InputManagerTest, PressAndReleaseArePulsesOfOneFrameAroundTheHold) {
    input->ClickDown();
    EXPECT_EQ(Frame(), (Seen{true, true, false, false}));
    EXPECT_EQ(Frame(), (Seen{true, false, false, false}));
    input->ClickUp();
    EXPECT_EQ(Frame(), (Seen{false, false, true, false}));
    EXPECT_EQ(Frame(), (Seen{false, false, false, false}));
    EXPECT_FALSE(input->ClickPanelUp()) << "the late frame tick cleared the pulse";
}

// A tap whose press and release reach the game in one frame (a late frame on a phone)
// still counts: that frame holds the press, the next sees the release.
TEST_F(InputManagerTest, PressAndReleaseInOneFrameHoldForThatFrameAndReleaseInTheNext) {
    MoveMouse({100, 100});
    Frame();
    input->ClickDown();
    input->ClickUp();
    EXPECT_EQ(Frame(), (Seen{true, true, false, false}));
    EXPECT_EQ(Frame(), (Seen{false, false, true, false}));
    EXPECT_EQ(Frame(), (Seen{false, false, false, false}));
    // The drag start was taken in the press's frame, so the next press measures from it.
    MoveMouse({130, 100});
    input->ClickDown();
    EXPECT_EQ(Frame(), (Seen{true, true, false, false}));
}

// A second tap in the frame the first one's release is due: the release, then the press.
TEST_F(InputManagerTest, ATapInTheFrameAnEarlierReleaseIsDueSeesBoth) {
    input->ClickDown();
    input->ClickUp();
    EXPECT_EQ(Frame(), (Seen{true, true, false, false}));
    input->ClickDown();
    EXPECT_EQ(Frame(), (Seen{true, true, true, false}));
}

// The release pulse does not depend on an earlier press, so code that reacts to it can meet a
// release with no hold before it.
TEST_F(InputManagerTest, ClickUpWithoutAHoldStillGivesAReleasePulse) {
    input->ClickUp();
    EXPECT_EQ(Frame(), (Seen{false, false, true, false}));
}

// The distance is measured from the press at (200, 200) afresh in each held frame. The pointer at
// (200, 260) is 60 pixels away and drags, while (210, 210) is only about 14 away and clears the
// flag again.
TEST_F(InputManagerTest, DragCountsOnlyBeyondTheThresholdAndOnlyTheLastHeldFrame) {
    struct Step {
        Vector2 pointer;
        bool drag;
    };
    // Threshold 40 px from the press at (200, 200); exactly 40 is no drag.
    const Step steps[] = {{{240, 200}, false},
                          {{241, 200}, true},
                          {{200, 260}, true},
                          {{210, 210}, false},
                          {{200, 300}, true}};
    MoveMouse({200, 200});
    input->ClickDown();
    // This frame records the press position. Without it the first step's move would arrive
    // together with the press, and there would be no distance to measure.
    Frame();
    for (const Step& s : steps) {
        MoveMouse(s.pointer);
        EXPECT_EQ(Frame().drag, s.drag) << s.pointer.x << "," << s.pointer.y;
    }
    // Released while dragged: the flag keeps the last held frame's value...
    MoveMouse({200, 200});
    input->ClickUp();
    EXPECT_TRUE(Frame().drag);
    // ...and a new press starts without a drag.
    input->ClickDown();
    EXPECT_FALSE(Frame().drag);
}

// The point (510, 505) is about 11 pixels from the press, so the flag drops while the button is
// still held. The release then keeps that last value, and a gesture that went 100 pixels out ends
// as no drag.
TEST_F(InputManagerTest, DragReturningInsideBeforeReleaseEndsAsNoDrag) {
    MoveMouse({500, 500});
    input->ClickDown();
    Frame();
    MoveMouse({600, 500});
    EXPECT_TRUE(Frame().drag);
    MoveMouse({510, 505});
    EXPECT_FALSE(Frame().drag);
    input->ClickUp();
    EXPECT_FALSE(Frame().drag);
}

// The flag menu opens where a dragged press was let go; a tap, a drag that came back
// inside, and a drag made by the flag key leave no such place.
TEST_F(InputManagerTest, ADragRemembersWhereTheFingerLetGoAndNothingElseDoes) {
    auto press = [&](Vector2 from, Vector2 to, bool flagKey) {
        MoveMouse(from);
        input->ClickDown();
        Frame();
        if (flagKey) PlatformEvents::Push({PlatformEvent::Kind::KeyDown, {}, 0, "F"});
        MoveMouse(to);
        Frame();
        input->ClickUp();
        Frame();
        if (flagKey) PlatformEvents::Push({PlatformEvent::Kind::KeyUp, {}, 0, "F"});
        Frame();
        return input->DragReleasePosition();
    };
    EXPECT_EQ(press({200, 200}, {300, 420}, false), (Vector2{300, 420}));
    EXPECT_FALSE(press({200, 200}, {210, 200}, false)) << "a tap";
    EXPECT_FALSE(press({200, 200}, {200, 200}, true)) << "the flag key has no place";
    EXPECT_EQ(press({500, 500}, {100, 900}, true), (Vector2{100, 900}))
        << "a real drag with the key held still has one";
    MoveMouse({500, 500});
    input->ClickDown();
    Frame();
    MoveMouse({700, 500});
    Frame();
    MoveMouse({505, 500});
    Frame();
    input->ClickUp();
    Frame();
    EXPECT_FALSE(input->DragReleasePosition()) << "dragged out and back: no drag at release";
}

TEST_F(InputManagerTest, PointerPositionComesFromTheMouseOrFromTheFirstTouch) {
    MoveMouse({321, 654});
    Frame();
    EXPECT_EQ(input->InputPosition(), (Vector2{321, 654}));
    // With multi-touch off, a second finger cannot take part in the pointer position.
    EXPECT_FALSE(engine::Input::multiTouchEnabled()) << "switched off on creation";
}

TEST(InputManagerTouchMode, ThePositionIsTouchZeroOrTheOriginWithoutATouch) {
    testing_support::TempContent content("input-touch");
    content.Write("project.json", R"({"scenes": ["Touch"]})");
    content.Write("scenes/Touch.json", R"({"objects": [{"name": "Systems",
        "components": [{"type": "InputManager", "_touchMode": true, "_activeDragDistance": 30}]}]})");
    engine::Runtime rt({.contentRoot = content.Root()});
    ASSERT_TRUE(rt.LoadSceneNow("Touch"));
    InputManager* input = InputManager::Instance();
    ASSERT_NE(input, nullptr);
    rt.Frame(1 / 60.f);
    EXPECT_EQ(input->InputPosition(), (Vector2{0, 0}));
    PlatformEvents::Push({PlatformEvent::Kind::PointerDown, {50, 60}, 0, {}});
    rt.Frame(1 / 60.f);
    EXPECT_EQ(input->InputPosition(), (Vector2{50, 60}));
    PlatformEvents::Push({PlatformEvent::Kind::PointerUp, {50, 60}, 0, {}});
    rt.Frame(1 / 60.f);
    rt.Frame(1 / 60.f);
    EXPECT_EQ(input->InputPosition(), (Vector2{0, 0})) << "the lifted finger is gone";
}

TEST(InputManagerUniqueness, TheOneCreatedLastKeepsTheSlotAndTheOtherRemovesItself) {
    engine::Runtime rt;
    rt.CreateEmptyScene("Two");
    engine::LogCapture log;
    auto* first = rt.CreateGameObject("FirstInput")->AddComponent<InputManager>();
    engine::GameObject* secondObject = rt.CreateGameObject("SecondInput");
    auto* second = secondObject->AddComponent<InputManager>();
    // A Ref becomes false when its target is destroyed, which a raw pointer cannot show. After the
    // frame below, the plain pointer to the first manager must not be used.
    engine::Ref<InputManager> firstRef(first);
    rt.Frame(1 / 60.f);
    EXPECT_EQ(InputManager::Instance(), second);
    EXPECT_FALSE(firstRef) << "the extra manager removed itself";
    EXPECT_TRUE(log.Contains("FirstInputis not unique one"));
    EXPECT_EQ(log.ErrorCount(), 1);
    // The manager that keeps the slot must still be on its object: only the earlier one is
    // removed, with a single error.
    EXPECT_NE(secondObject->GetComponent<InputManager>(), nullptr);
}

// Without a pointer there is no drag, so F or the pad's north button held at
// release stands for one: the charge ends in the flag menu.
TEST_F(InputManagerTest, AFlagKeyHeldAtReleaseCountsAsADrag) {
    for (const char* flagKey : {"F", "GamepadNorth"}) {
        input->ClickDown();
        Frame();
        PlatformEvents::Push({PlatformEvent::Kind::KeyDown, {}, 0, flagKey});
        EXPECT_EQ(Frame(), (Seen{true, false, false, true})) << flagKey;
        PlatformEvents::Push({PlatformEvent::Kind::KeyUp, {}, 0, flagKey});
        EXPECT_EQ(Frame(), (Seen{true, false, false, false})) << "let go before release";
        PlatformEvents::Push({PlatformEvent::Kind::KeyDown, {}, 0, flagKey});
        Frame();
        input->ClickUp();
        EXPECT_EQ(Frame(), (Seen{false, false, true, true})) << flagKey;
        PlatformEvents::Push({PlatformEvent::Kind::KeyUp, {}, 0, flagKey});
        Frame();
    }
}

}  // namespace
