/*
 * Checks which object receives a press, and when, by queueing platform events and then running
 * frames of a runtime. A queued event does nothing until the next frame, so the tests push, step
 * and then read what the listeners wrote into a list in order of arrival. One fixture supplies the
 * scene, a canvas and buttons that log their names; a second builds on it with a full-screen panel
 * that takes keys as touches. A small drag handler plays the parent that competes with its child
 * for a release. Positions assume a 1080 by 1920 screen at canvas scale 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/Presentation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "support/Recorder.h"
#include "support/UiScene.h"

using engine::Button;
using engine::GameObject;
using engine::PlatformEvent;
using engine::PlatformEvents;
using engine::Vector2;
using testing_support::MakeCanvas;
using testing_support::MakeRect;

namespace {

// Pointer events go through the platform queue and the input step of a
// frame, exactly as the window's mouse and the scenario runner deliver them.
class EventRoutingTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    testing_support::ScopedScreen screen{1080, 1920};
    GameObject* canvas = nullptr;
    std::vector<std::string> clicks;

    void SetUp() override {
        rt.CreateEmptyScene("T");
        engine::InstallPresentation(rt);
        canvas = MakeCanvas(rt);
    }

    // A button centred at `centre` (screen pixels, scale 1), logging its clicks.
    Button* MakeButton(GameObject* parent, const std::string& name, Vector2 centre,
                       Vector2 size = {200, 100}) {
        // All anchors sit in the middle of the canvas, so the position is an offset from the
        // screen centre: a centre of {600, 960} becomes {60, 0}. This holds while the screen is
        // 1080 by 1920 and the canvas is not scaled.
        auto* rect = MakeRect(rt, parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                              centre - Vector2{540, 960}, size);
        rect->gameObject().AddComponent<engine::Image>();
        auto* button = rect->gameObject().AddComponent<Button>();
        // The name is captured by value because the parameter is a reference that may be gone by
        // the time the button is clicked.
        button->OnClick.AddListener(nullptr, [this, name] { clicks.push_back(name); });
        return button;
    }
    void Push(PlatformEvent::Kind kind, Vector2 at) {
        PlatformEvent e;
        e.kind = kind;
        e.position = at;
        PlatformEvents::Push(e);
    }
    // Press and release go into separate frames, so one click costs two updates; the order test
    // further down counts on that.
    void Click(Vector2 at) {
        Push(PlatformEvent::Kind::PointerDown, at);
        rt.Frame(1 / 60.f);
        Push(PlatformEvent::Kind::PointerUp, at);
        rt.Frame(1 / 60.f);
    }
};

TEST_F(EventRoutingTest, ClickReachesTheTopmostOfOverlappingButtons) {
    // Under spans x 440 to 640 and Over 500 to 700. A press at 570 lies in both and goes to the
    // later sibling, while 460 lies in Under alone.
    MakeButton(canvas, "Under", {540, 960});
    MakeButton(canvas, "Over", {600, 960});
    Click({570, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over"}));
    Click({460, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));
}

TEST_F(EventRoutingTest, HigherSortingCanvasWinsWhateverTheCreationOrder) {
    // The 5 is the sorting order. Both buttons cover the same pixels, and the one on the higher
    // canvas is created first, so creation order alone would favour the other.
    GameObject* top = MakeCanvas(rt, "Top", 0, 5);
    MakeButton(top, "OnTop", {540, 960});
    MakeButton(canvas, "Below", {540, 960});
    Click({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"OnTop"}));
}

TEST_F(EventRoutingTest, InactivePanelReceivesNothingAndNoLongerHides) {
    MakeButton(canvas, "Behind", {540, 960});
    // Anchors from corner to corner with no size of its own stretch the panel over the whole
    // canvas, so its image lies over Behind.
    auto* panel = MakeRect(rt, canvas, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->gameObject().AddComponent<engine::Image>();
    MakeButton(&panel->gameObject(), "InPanel", {540, 960});
    Click({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"InPanel"}));

    panel->gameObject().SetActive(false);
    Click({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"InPanel", "Behind"}));

    // The log is emptied so that the last check speaks of the click on the inactive canvas alone.
    clicks.clear();
    canvas->SetActive(false);
    EXPECT_EQ(engine::EventSystem::Get().RaycastTop({540, 960}), nullptr);
    Click({540, 960});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventRoutingTest, ABlockerWithoutHandlersSwallowsThePress) {
    MakeButton(canvas, "Button", {540, 960});
    auto* blocker = MakeRect(rt, canvas, "Blocker", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* image = blocker->gameObject().AddComponent<engine::Image>();
    Click({540, 960});
    EXPECT_TRUE(clicks.empty());
    // The image stays active and in place; it just stops counting as something a press can hit.
    image->SetRaycastTarget(false);
    Click({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Button"}));
}

TEST_F(EventRoutingTest, LabelPressesReachTheButtonAbove) {
    Button* b = MakeButton(canvas, "Button", {540, 960});
    auto* label =
        MakeRect(rt, &b->gameObject(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The label's image is hit first but has no handler, so the press climbs to its parent. The
    // blocker in the test before is a sibling of the button, not a child, and there the press goes
    // nowhere.
    label->gameObject().AddComponent<engine::Image>();
    Click({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Button"}));
}

TEST_F(EventRoutingTest, NoClickWhenReleasedElsewhereOrNotInteractable) {
    Button* b = MakeButton(canvas, "Button", {540, 960});
    Push(PlatformEvent::Kind::PointerDown, {540, 960});
    rt.Frame(1 / 60.f);
    EXPECT_TRUE(b->isPressed());
    // Both events are handled in one frame, in the order pushed. The point {100, 100} is well
    // outside the button, which spans 440 to 640 by 910 to 1010.
    Push(PlatformEvent::Kind::PointerMove, {100, 100});
    Push(PlatformEvent::Kind::PointerUp, {100, 100});
    rt.Frame(1 / 60.f);
    EXPECT_FALSE(b->isPressed()) << "the release still reaches the pressed button";
    EXPECT_TRUE(clicks.empty());

    b->SetInteractable(false);
    Click({540, 960});
    // The button's own switch goes back on, so the second click is refused by the group on the
    // canvas and by nothing else.
    b->SetInteractable(true);
    canvas->AddComponent<engine::CanvasGroup>()->SetInteractable(false);
    Click({540, 960});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventRoutingTest, PointerEventsArriveBeforeTheFramesUpdate) {
    auto& journal = testing_support::Recorder::Journal();
    // The journal is shared through a static call, so lines left by an earlier test have to go
    // first.
    journal.clear();
    auto* rect = MakeRect(rt, canvas, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect->gameObject().AddComponent<engine::Image>();
    auto* trigger = rect->gameObject().AddComponent<engine::EventTrigger>();
    trigger->PointerDown.AddListener(nullptr, [&] { journal.push_back("down"); });
    trigger->PointerUp.AddListener(nullptr, [&] { journal.push_back("up"); });
    rt.CreateGameObject("Probe")->AddComponent<testing_support::Recorder>()->label = "probe";
    // This frame gets the probe's first update over with; without the clear that follows, its line
    // would head the list.
    rt.Frame(1 / 60.f);
    journal.clear();
    Click({10, 10});
    std::vector<std::string> updates;
    for (auto& line : journal)
        if (line == "down" || line == "up" || line == "probe.Update") updates.push_back(line);
    EXPECT_EQ(updates, (std::vector<std::string>{"down", "probe.Update", "up", "probe.Update"}));
}

// A page that takes presses sliding sideways past 100 pixels as its own swipe.
class SwipeCatcher : public engine::Component,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    std::vector<engine::PointerEventData> ends;
    int drags = 0;
    void OnDrag(const engine::PointerEventData&) override { ++drags; }
    // Returning true keeps the release from becoming a click. The limit is strict and works both
    // ways: 60 pixels gives false, 150 gives true. The event is stored before the decision, so
    // declined drags are recorded too.
    bool OnEndDrag(const engine::PointerEventData& e) override {
        ends.push_back(e);
        return std::abs(e.position.x - e.pressPosition.x) > 100;
    }
};

TEST_F(EventRoutingTest, ADragHandlerAboveAButtonMayTakeTheReleaseFromItsClick) {
    auto* page = MakeRect(rt, canvas, "Page", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* swipe = page->gameObject().AddComponent<SwipeCatcher>();
    // The card spans x 340 to 740, so both slides begin and end on it. Only the catcher's answer
    // can then tell a click from silence.
    Button* card = MakeButton(&page->gameObject(), "Card", {540, 960}, {400, 400});
    // Moves the clock on before it is read, so the press time is compared with something other
    // than the start of the run.
    rt.Frame(0.25f);
    const float pressed = engine::Time::unscaledTime();
    // Slid 60 pixels and let go on the card: the catcher declines, the card clicks.
    Push(PlatformEvent::Kind::PointerDown, {500, 960});
    rt.Frame(1 / 60.f);
    Push(PlatformEvent::Kind::PointerMove, {560, 960});
    Push(PlatformEvent::Kind::PointerUp, {560, 960});
    rt.Frame(1 / 60.f);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Card"}));
    ASSERT_EQ(swipe->ends.size(), 1u);
    EXPECT_EQ(swipe->ends[0].pressPosition, (Vector2{500, 960}));
    // The press is handled in the frame after the clock was read, hence one sixtieth of a second
    // later.
    EXPECT_FLOAT_EQ(swipe->ends[0].pressTime, pressed + 1 / 60.f);
    // Slid 150 pixels, still on the card: the catcher takes it and the card stays silent,
    // though its press is let go.
    Push(PlatformEvent::Kind::PointerDown, {440, 960});
    rt.Frame(1 / 60.f);
    EXPECT_TRUE(card->isPressed());
    Push(PlatformEvent::Kind::PointerMove, {590, 960});
    Push(PlatformEvent::Kind::PointerUp, {590, 960});
    rt.Frame(1 / 60.f);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Card"}));
    EXPECT_FALSE(card->isPressed());
    EXPECT_EQ(swipe->ends.size(), 2u);
    // One move was pushed for each of the two slides, and each reached the catcher once.
    EXPECT_EQ(swipe->drags, 2);
}

// The finger keys press a panel that takes them the way a finger would, and
// only while no menu covers it.
class FingerKeyTest : public EventRoutingTest {
protected:
    std::vector<std::string> presses;
    engine::EventTrigger* panel = nullptr;

    // The base set-up must run first, since the panel hangs on the canvas it makes.
    void SetUp() override {
        EventRoutingTest::SetUp();
        auto* rect =
            MakeRect(rt, canvas, "ClickPanel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        rect->gameObject().AddComponent<engine::Image>();
        panel = rect->gameObject().AddComponent<engine::EventTrigger>();
        panel->SetFingerKeys(true);
        panel->PointerDown.AddListener(nullptr, [this] { presses.push_back("down"); });
        panel->PointerUp.AddListener(nullptr, [this] { presses.push_back("up"); });
    }
    void Key(PlatformEvent::Kind kind, const std::string& key) {
        PlatformEvent e;
        e.kind = kind;
        e.key = key;
        PlatformEvents::Push(e);
    }
    void Frame() { rt.Frame(1 / 60.f); }
};

TEST_F(FingerKeyTest, SpaceReturnAndThePadPressAndReleaseAsOneFinger) {
    Key(PlatformEvent::Kind::KeyDown, "Space");
    Frame();
    EXPECT_EQ(presses, (std::vector<std::string>{"down"}));
    // The pad goes down before Space comes up, so at least one key is held throughout and no
    // release is reported.
    Key(PlatformEvent::Kind::KeyDown, "GamepadSouth");
    Key(PlatformEvent::Kind::KeyUp, "Space");
    Frame();
    EXPECT_EQ(presses, (std::vector<std::string>{"down"})) << "the pad still holds the finger";
    Key(PlatformEvent::Kind::KeyUp, "GamepadSouth");
    // Three key events share this frame and each still counts: the pad's release gives the up,
    // then Return gives a full down and up.
    Key(PlatformEvent::Kind::KeyDown, "Return");
    Key(PlatformEvent::Kind::KeyUp, "Return");
    Frame();
    EXPECT_EQ(presses, (std::vector<std::string>{"down", "up", "down", "up"}));
}

TEST_F(FingerKeyTest, OtherKeysAndPanelsWithoutFingerKeysAreLeftAlone) {
    Key(PlatformEvent::Kind::KeyDown, "Escape");
    Key(PlatformEvent::Kind::KeyDown, "F");
    Frame();
    panel->SetFingerKeys(false);
    Key(PlatformEvent::Kind::KeyDown, "Space");
    Frame();
    EXPECT_TRUE(presses.empty());
}

TEST_F(FingerKeyTest, AMenuOverThePanelTakesTheKeysAway) {
    // The button covers just 200 by 100 pixels in the middle of the panel, and that is enough to
    // keep the keys from it.
    MakeButton(canvas, "Menu", {540, 960});
    Key(PlatformEvent::Kind::KeyDown, "Space");
    Key(PlatformEvent::Kind::KeyUp, "Space");
    Frame();
    EXPECT_TRUE(presses.empty());
    EXPECT_TRUE(clicks.empty()) << "the keys do not click what covers the panel";
}

TEST_F(FingerKeyTest, APadUnpluggedWhileHeldLetsTheFingerGo) {
    Key(PlatformEvent::Kind::KeyDown, "GamepadSouth");
    Frame();
    // The removal event names no key, yet the press begun with the pad must end. Space then gives
    // a new down, which it could not if the pad still counted as held.
    PlatformEvent removed;
    removed.kind = PlatformEvent::Kind::GamepadRemoved;
    PlatformEvents::Push(removed);
    Frame();
    EXPECT_EQ(presses, (std::vector<std::string>{"down", "up"}));
    Key(PlatformEvent::Kind::KeyDown, "Space");
    Frame();
    EXPECT_EQ(presses, (std::vector<std::string>{"down", "up", "down"})) << "nothing stuck";
}

}  // namespace
