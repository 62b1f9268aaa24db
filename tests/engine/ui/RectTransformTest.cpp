/*
 * Checks where interface rectangles end up on screen and how the canvas scale follows the screen
 * size. The layout table pairs a small builder with a rectangle worked out by hand; one
 * parameterised test sets the screen size, makes a scene and canvas, runs the builder and
 * compares. Separate tests cover the setters that work backwards from corners or pivot to position
 * and size, and hit tests on a rotated rectangle. No frame is run, so results must be current as
 * soon as a value is set.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Presentation.h"
#include "support/CaseName.h"
#include "support/UiScene.h"

using engine::Rect;
using engine::RectTransform;
using engine::Runtime;
using engine::Vector2;
using testing_support::MakeCanvas;
using testing_support::MakeRect;
using testing_support::ScopedScreen;

namespace {

// Allows a hundredth of a pixel for rounding; the label tells which case or step failed.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << label;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << label;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << label;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << label;
}

struct LayoutCase {
    const char* name;
    const char* what;
    int screenW, screenH;
    // Gets the canvas of a fresh scene and returns the rectangle to measure, after making whatever
    // parents it needs.
    std::function<RectTransform*(Runtime&, engine::GameObject* canvas)> build;
    Rect expected;  // on screen, pixels, origin bottom-left
};

// Every expected rectangle below is worked out by hand from the anchors,
// pivot, position and size, with a 1080x1920 reference matched on width.
const LayoutCase kLayouts[] = {
    {"CentredFixedSize",
     "centred fixed size",
     1080,
     1920,
     [](Runtime& rt, engine::GameObject* c) {
         // The centre is (540, 960), so the left edge is 540 - 100 = 440 and the bottom 960 - 50 =
         // 910.
         return MakeRect(rt, c, "A", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
     },
     {440, 910, 200, 100}},
    {"StretchedWithAShrinkingSizeDelta",
     "stretched with a shrinking size delta",
     1080,
     1920,
     [](Runtime& rt, engine::GameObject* c) {
         // With stretched anchors the size is added to the parent's: 1080 - 40 = 1040 by 1920 - 60
         // = 1860. The centre moves 10 right to 550, and 550 - 520 leaves 30 at the left.
         return MakeRect(rt, c, "A", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {-40, -60});
     },
     {30, 30, 1040, 1860}},
    {"PinnedToTheTopRight",
     "pinned to the top-right corner",
     1080,
     1920,
     [](Runtime& rt, engine::GameObject* c) {
         // The pivot is the top-right corner and lands on (1060, 1890); taking off 100 and 50
         // gives (960, 1840).
         return MakeRect(rt, c, "A", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50});
     },
     {960, 1840, 100, 50}},
    {"BottomStrip",
     "bottom strip",
     1080,
     1920,
     [](Runtime& rt, engine::GameObject* c) {
         // Stretched in x and fixed in y: the width is the parent's, the height is 200 as given,
         // and the pivot on the lower edge sits at y 100.
         return MakeRect(rt, c, "A", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 200});
     },
     {0, 100, 1080, 200}},
    {"LeftHalfOfAParent",
     "left half of a parent",
     1080,
     1920,
     [](Runtime& rt, engine::GameObject* c) {
         RectTransform* parent =
             MakeRect(rt, c, "P", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
         // The anchors take the left half of a parent 200 wide, which starts at (440, 910), so the
         // size comes from the anchors alone.
         return MakeRect(rt, &parent->gameObject(), "A", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0});
     },
     {440, 910, 100, 100}},
    {"HalfSizeScreen",
     "half-size screen scales everything by one half",
     540,
     960,
     [](Runtime& rt, engine::GameObject* c) {
         // The scale is 540 / 1080 = 0.5, so 200 by 100 becomes 100 by 50 around the new centre
         // (270, 480).
         return MakeRect(rt, c, "A", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
     },
     {220, 455, 100, 50}},
    {"ObjectScaleAboutThePivot",
     "object scale grows the rectangle about its pivot",
     1080,
     1920,
     [](Runtime& rt, engine::GameObject* c) {
         RectTransform* r =
             MakeRect(rt, c, "A", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
         // The centre stays at (540, 960) while the size doubles to 400 by 200, so the corner
         // moves out to (340, 860).
         r->transform().SetLocalScale({2, 2, 1});
         return r;
     },
     {340, 860, 400, 200}},
};

class RectTransformLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectTransformLayoutTest, ScreenRectMatchesTheHandComputedOne) {
    const LayoutCase& c = GetParam();
    Runtime rt;
    // The size is set before the canvas exists, so the canvas is built for this screen.
    ScopedScreen screen(c.screenW, c.screenH);
    rt.CreateEmptyScene("T");
    RectTransform* rect = c.build(rt, MakeCanvas(rt));
    ExpectRect(rect->ScreenRect(), c.expected, c.what);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RectTransformLayoutTest, ::testing::ValuesIn(kLayouts),
                         testing_support::CaseName());

TEST(RectTransformTest, OffsetsMoveTheCornersAndKeepTheOtherCorner) {
    Runtime rt;
    ScopedScreen screen(1080, 1920);
    rt.CreateEmptyScene("T");
    RectTransform* r =
        MakeRect(rt, MakeCanvas(rt), "A", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The lower-left corner moves to (20, 30) and the upper-right stays at (1080, 1920), which
    // leaves 1060 by 1890.
    r->SetOffsetMin({20, 30});
    ExpectRect(r->ScreenRect(), {20, 30, 1060, 1890}, "after offsetMin");
    // Negative values move the upper-right corner inwards, to (1040, 1793.28). The lower-left
    // corner must not move, so the size becomes 1020 by 1763.28.
    r->SetOffsetMax({-40, -126.72f});
    ExpectRect(r->ScreenRect(), {20, 30, 1020, 1920 - 126.72f - 30}, "after offsetMax");
    EXPECT_NEAR(r->offsetMin().x, 20, 1e-3);
    EXPECT_NEAR(r->offsetMax().y, -126.72f, 1e-3);
}

TEST(RectTransformTest, PlacingThePivotMovesOnlyTheAnchoredPosition) {
    Runtime rt;
    ScopedScreen screen(1080, 1920);
    rt.CreateEmptyScene("T");
    // Anchored to the bottom edge with its pivot at its top: the pivot sits
    // 960 below the canvas centre plus the anchored offset.
    RectTransform* r =
        MakeRect(rt, MakeCanvas(rt), "A", {0, 0}, {1, 0}, {0.5f, 1}, {12, 300}, {-100, 200});
    // The pivot is given from the canvas centre, but the anchored position counts from the bottom
    // edge, 960 lower: -488.72 becomes 471.28. In x the anchors' middle is the canvas centre, so
    // 12 stays 12.
    r->SetLocalPivotPosition({12, -488.72f});
    EXPECT_NEAR(r->LocalPivotPosition().y, -488.72f, 1e-3);
    EXPECT_NEAR(r->anchoredPosition().y, 960 - 488.72f, 1e-3);
    EXPECT_EQ(r->anchoredPosition().x, 12);
    EXPECT_EQ(r->sizeDelta(), (Vector2{-100, 200}));
    EXPECT_EQ(r->anchorMin(), (Vector2{0, 0}));
}

TEST(RectTransformTest, ContainsScreenPointFollowsRotation) {
    Runtime rt;
    ScopedScreen screen(1080, 1920);
    rt.CreateEmptyScene("T");
    RectTransform* r = MakeRect(rt, MakeCanvas(rt), "A", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0, 0}, {400, 40});
    // Unrotated, the bar spans x 340 to 740, so 730 is inside. Turned by 90 degrees it is 40 wide
    // and reaches from y 760 to 1160, so the same point misses and (540, 1150) hits.
    EXPECT_TRUE(r->ContainsScreenPoint({540 + 190, 960}));
    r->transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(r->ContainsScreenPoint({540 + 190, 960}));
    EXPECT_TRUE(r->ContainsScreenPoint({540, 960 + 190}));
}

struct ScalerCase {
    const char* name;
    int screenW, screenH;
    // 0 follows the width and 1 the height; values between blend the two.
    float match;
    float expectedScale;
};

class CanvasScalerTest : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerTest, ScaleBlendsWidthAndHeightInLogSpace) {
    const ScalerCase& c = GetParam();
    Runtime rt;
    ScopedScreen screen(c.screenW, c.screenH);
    rt.CreateEmptyScene("T");
    engine::GameObject* canvas = MakeCanvas(rt, "Canvas", c.match);
    auto* k = canvas->GetComponent<engine::Canvas>();
    EXPECT_NEAR(k->scaleFactor(), c.expectedScale, 1e-4f);
    // The canvas is the screen measured in canvas units.
    EXPECT_NEAR(k->rect().width, c.screenW / c.expectedScale, 0.05f);
    EXPECT_NEAR(k->rect().height, c.screenH / c.expectedScale, 0.05f);
}

// Ratios are taken against 1080 by 1920, so 2340 on height gives 2340 / 1920 = 1.21875. In the
// halfway case the ratios are 2 and 1, and blending their logarithms gives the square root of 2,
// where a plain average would give 1.5.
INSTANTIATE_TEST_SUITE_P(MatchWidthOrHeight, CanvasScalerTest,
                         ::testing::Values(ScalerCase{"Reference", 1080, 1920, 0, 1.0f},
                                           ScalerCase{"HalfTheReference", 540, 960, 0, 0.5f},
                                           ScalerCase{"TallOnWidth", 1080, 2340, 0, 1.0f},
                                           ScalerCase{"TallOnHeight", 1080, 2340, 1, 1.21875f},
                                           ScalerCase{"WideOnWidth", 1440, 1920, 0, 1.33333f},
                                           ScalerCase{"WideOnHeight", 1440, 1920, 1, 1.0f},
                                           ScalerCase{"DoubleWidthHalfway", 2160, 1920, 0.5f,
                                                      1.41421f}),
                         testing_support::CaseName());

TEST(CanvasScalerTest, ConstantPixelSizeUsesItsOwnFactor) {
    // The scaler is used alone, without a canvas or runtime, because the screen size is passed in.
    // Two different sizes give the same factor.
    engine::CanvasScaler scaler;
    scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler.SetScaleFactor(2);
    EXPECT_FLOAT_EQ(scaler.ScaleFor(1080, 1920), 2);
    EXPECT_FLOAT_EQ(scaler.ScaleFor(300, 300), 2);
}

}  // namespace
