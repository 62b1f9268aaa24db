/*
 * Drives a 0..100 slider by direct value calls and by pointer events, and checks its value, the
 * right anchor of its fill and how many changes it announces. Each test starts from the same scene
 * with the value at 0 and the change count cleared. Pointer input is pushed as a platform event
 * and takes effect in the frame that is run straight after the push.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/Presentation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "support/CaseName.h"
#include "support/UiScene.h"

using engine::PlatformEvent;
using engine::PlatformEvents;
using engine::Slider;
using testing_support::MakeCanvas;
using testing_support::MakeRect;

namespace {

class SliderTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    testing_support::ScopedScreen screen{1080, 1920};
    Slider* slider = nullptr;
    engine::RectTransform* fill = nullptr;
    int changes = 0;

    // A 0..100 slider 1000 pixels wide, from x 40 to 1040, centred vertically.
    void SetUp() override {
        rt.CreateEmptyScene("T");
        engine::InstallPresentation(rt);
        auto* root = MakeRect(rt, MakeCanvas(rt), "Slider", {0.5f, 0.5f}, {0.5f, 0.5f},
                              {0.5f, 0.5f}, {0, 0}, {1000, 60});
        root->gameObject().AddComponent<engine::Image>();
        auto* area = MakeRect(rt, &root->gameObject(), "FillArea", {0, 0}, {1, 1}, {0.5f, 0.5f},
                              {0, 0}, {0, 0});
        fill =
            MakeRect(rt, &area->gameObject(), "Fill", {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        slider = root->gameObject().AddComponent<Slider>();
        slider->SetMaxValue(100);
        // Anything announced during the rest of the set-up is counted too, so the count is cleared
        // as the last step of SetUp.
        slider->OnValueChanged.AddListener(nullptr, [this] { ++changes; });
        slider->SetFillRect(fill);
        rt.Frame(1 / 60.f);
        changes = 0;
    }
    void Pointer(PlatformEvent::Kind kind, float x) {
        PlatformEvent e;
        e.kind = kind;
        // 960 is half the screen's height, the line the slider is centred on, so x alone decides
        // the outcome.
        e.position = {x, 960};
        PlatformEvents::Push(e);
        rt.Frame(1 / 60.f);
    }
};

struct ValueCase {
    const char* name;
    bool whole;
    float set;
    float expected;
    // Announcements made by the first set, from a held value of 0: -5 clamps to 0 and 0.4 rounds
    // to 0, so neither is a change.
    int events;
};

class SliderValueTest : public SliderTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SliderValueTest, ValueIsClampedRoundedAndAnnouncedOnChange) {
    const ValueCase& c = GetParam();
    slider->SetWholeNumbers(c.whole);
    // Only what SetValue announces may count, not a change made by switching the rounding.
    changes = 0;
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
    EXPECT_EQ(changes, c.events);
    slider->SetValue(c.set);
    EXPECT_EQ(changes, c.events) << "setting the same value again is no change";
}

INSTANTIATE_TEST_SUITE_P(Values, SliderValueTest,
                         ::testing::Values(ValueCase{"Fraction", false, 37.5f, 37.5f, 1},
                                           ValueCase{"RoundedToWhole", true, 37.4f, 37, 1},
                                           ValueCase{"ClampedToMaximum", false, 150, 100, 1},
                                           ValueCase{"ClampedToTheMinimumHeld", false, -5, 0, 0},
                                           ValueCase{"RoundedToTheValueHeld", true, 0.4f, 0, 0}),
                         testing_support::CaseName());

TEST_F(SliderTest, FillFollowsTheValueAndSilentSetsDoNotAnnounce) {
    slider->SetValueWithoutNotify(25);
    EXPECT_EQ(changes, 0);
    // The fill's right anchor is the value's share of the range, 25 / 100 here, and moves even
    // when nothing is announced.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    slider->SetValue(80);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.8f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.8f);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueUnderThePointer) {
    // The slider starts at x 40 and is 1000 pixels wide, so x 290 lies a quarter along and gives
    // 25.
    Pointer(PlatformEvent::Kind::PointerDown, 40 + 250);
    EXPECT_NEAR(slider->value(), 25, 1e-3);
    Pointer(PlatformEvent::Kind::PointerMove, 40 + 750);
    EXPECT_NEAR(slider->value(), 75, 1e-3);
    Pointer(PlatformEvent::Kind::PointerMove, 2000);
    EXPECT_NEAR(slider->value(), 100, 1e-3) << "dragging past the end stops at the maximum";
    Pointer(PlatformEvent::Kind::PointerUp, 2000);
    // One change for the press and one for each of the two drags; the release adds none.
    EXPECT_EQ(changes, 3);
    // Were the drag still on, x 540 would set 50.
    Pointer(PlatformEvent::Kind::PointerMove, 40 + 500);
    EXPECT_NEAR(slider->value(), 100, 1e-3) << "after release the pointer no longer drags";
}

}  // namespace
