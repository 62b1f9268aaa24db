#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/services/Device.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaPanel.h"
#include "support/CaseName.h"
#include "support/UiScene.h"

namespace {

using engine::Rect;
using engine::Vector2;

struct PanelCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // screen pixels (y up) on a 1080 x 1920 screen kept 90 top, 60 bottom, 30 left
};

class SafeAreaPanelTest : public ::testing::TestWithParam<PanelCase> {
protected:
    // The screen and its safe area belong to the runtime and go with it.
    engine::Runtime rt;
    testing_support::ScopedScreen screen{1080, 1920};
};

// A panel on the screen's edges keeps off what the device keeps; one in the middle
// stays where it is put.
TEST_P(SafeAreaPanelTest, SidesOnTheScreensEdgesMoveInByTheInsets) {
    const PanelCase& c = GetParam();
    engine::Screen::SetSafeArea({90, 0, 60, 30});
    engine::GameObject* canvas = testing_support::MakeCanvas(rt);
    engine::RectTransform* rect = testing_support::MakeRect(
        rt, canvas, "Panel", c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    rect->gameObject().AddComponent<engine::SafeAreaPanel>();
    rt.RunFrames(1, 1 / 60.f);
    const Rect r = rect->ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 0.01f);
    EXPECT_NEAR(r.y, c.expected.y, 0.01f);
    EXPECT_NEAR(r.width, c.expected.width, 0.01f);
    EXPECT_NEAR(r.height, c.expected.height, 0.01f);

    // Told that nothing is kept any more (a phone turned), it goes back to as authored.
    engine::Screen::SetSafeArea({});
    rt.RunFrames(1, 1 / 60.f);
    EXPECT_EQ(rect->anchoredPosition(), c.position);
    EXPECT_EQ(rect->sizeDelta(), c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, SafeAreaPanelTest,
    ::testing::Values(
        PanelCase{"StretchedOverTheScreen",
                  {0, 0},
                  {1, 1},
                  {0.5f, 0.5f},
                  {0, 0},
                  {0, 0},
                  {30, 60, 1050, 1770}},
        PanelCase{"AHeaderAlongTheTop",
                  {0, 1},
                  {1, 1},
                  {0.5f, 1},
                  {0, 0},
                  {0, 300},
                  {30, 1530, 1050, 300}},
        PanelCase{"AButtonInTheTopRightCorner",
                  {1, 1},
                  {1, 1},
                  {1, 1},
                  {-40, -40},
                  {140, 140},
                  {900, 1650, 140, 140}},
        PanelCase{
            "ABarAlongTheBottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100}, {30, 60, 1050, 100}},
        PanelCase{"CentredStaysPut",
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0, 0},
                  {200, 100},
                  {440, 910, 200, 100}}),
    testing_support::CaseName());

}  // namespace
