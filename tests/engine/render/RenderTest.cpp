/*
 * Draws small scenes into an off-screen 200x400 target and checks the colours of chosen pixels in
 * the captured picture. The render fixture sets up a scene with a camera clearing to blue; a test
 * adds sprites or UI, Draw renders and captures a frame, and the helpers compare a pixel counted
 * from the bottom left. Blue therefore means that nothing was drawn there, and world origin is
 * pixel (100, 200). The shape suite at the end needs no scene: it rasterizes a shape directly and
 * reads its alpha.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Presentation.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/CaseName.h"
#include "support/Pixels.h"
#include "support/UiScene.h"

using engine::Color;
using engine::PixelImage;
using engine::Sprite;
using engine::Vector3;
using testing_support::MakeCanvas;
using testing_support::MakeRect;
using testing_support::Rgb;

namespace {

// Pixel at (x, y) with y counted up from the bottom, like the screen.
Rgb At(const PixelImage& img, int x, int y) {
    // Image rows run from the top, so in a 400 pixel high picture y 0 reads row 399 and y 399
    // reads row 0.
    return testing_support::PixelAt(img, x, img.height - 1 - y);
}

// Each channel may be off by 3 of 255, which absorbs rounding in blending and conversion; the
// label tells which sample failed.
void ExpectRgb(Rgb got, Rgb want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 3) << where;
    EXPECT_NEAR(got.g, want.g, 3) << where;
    EXPECT_NEAR(got.b, want.b, 3) << where;
}

// A 200x400 screen; the camera shows 10 units of height, so 40 pixels a unit.
class RenderTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    // The screen and the target below share one size, and the pixel positions in the tests are
    // worked out from it.
    testing_support::ScopedScreen screen{200, 400};
    std::unique_ptr<Sprite> square = Sprite::FromShape("square", {});
    std::unique_ptr<engine::RenderBackend> target = engine::RenderBackend::CreateHeadless(200, 400);

    // The target is asserted here because a fatal failure in SetUp keeps the test body from
    // running and dereferencing it.
    void SetUp() override {
        rt.CreateEmptyScene("T");
        engine::InstallPresentation(rt);
        auto* camera = rt.CreateGameObject("Camera")->AddComponent<engine::Camera>();
        camera->SetBackgroundColor({0, 0, 1, 1});
        ASSERT_NE(target, nullptr);
    }
    // The renderer gets a bare pointer while the fixture keeps ownership of the square. The order
    // of calls matters too: among equal sorting orders, the sprite made later is drawn on top.
    engine::SpriteRenderer* MakeSprite(const char* name, Vector3 at, Color color, int order = 0) {
        auto* go = rt.CreateGameObject(name);
        go->transform().SetPosition(at);
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(square.get());
        r->SetColor(color);
        r->SetSortingOrder(order);
        return r;
    }
    // Every call renders afresh, so a test can change the scene between two calls and compare the
    // results.
    PixelImage Draw() {
        engine::RenderModule::Get().DrawFrame(*target);
        return target->Capture();
    }
};

// The sprite's centre is at 100 + 40 = 140 and it covers x 120 to 160. The samples at 100 and 165
// lie outside it on either side.
TEST_F(RenderTest, SpriteLandsWhereTheCameraMapsIt) {
    MakeSprite("Red", {1, 0, 0}, {1, 0, 0, 1});
    PixelImage img = Draw();
    ASSERT_EQ(img.width, 200);
    // One unit right of centre is 40 pixels right; the square is 40 pixels wide.
    ExpectRgb(At(img, 140, 200), {255, 0, 0}, "sprite centre");
    ExpectRgb(At(img, 100, 200), {0, 0, 255}, "screen centre shows the background");
    ExpectRgb(At(img, 165, 200), {0, 0, 255}, "past the sprite's right edge");
}

// The green sprite is made first, so creation order alone would leave it under the red one; seeing
// green shows that the sorting order wins. The white sprite then ties with green at 5 and wins by
// coming later.
TEST_F(RenderTest, SortingOrderDecidesOverlapsThenEnableOrder) {
    MakeSprite("Top", {0, 0, 0}, {0, 1, 0, 1}, 5);
    MakeSprite("Bottom", {0, 0, 0}, {1, 0, 0, 1}, 0);
    ExpectRgb(At(Draw(), 100, 200), {0, 255, 0}, "higher sorting order on top");
    MakeSprite("Later", {0, 0, 0}, {1, 1, 1, 1}, 5);
    ExpectRgb(At(Draw(), 100, 200), {255, 255, 255}, "same order: enabled later on top");
}

// The canvas fits 1080 units into 200 pixels, so the 300 unit panel is about 56 pixels wide and
// hides the whole 40 pixel sprite.
TEST_F(RenderTest, UiDrawsOverTheWorldAndFollowsCanvasGroupAlpha) {
    MakeSprite("Red", {0, 0, 0}, {1, 0, 0, 1});
    auto* rect = MakeRect(rt, MakeCanvas(rt), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                          {0, 0}, {300, 300});
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetColor({0, 1, 0, 1});
    ExpectRgb(At(Draw(), 100, 200), {0, 255, 0}, "the panel covers the sprite");
    // The image's own colour stays opaque; only the group's alpha, set on the same object, makes
    // the panel vanish.
    rect->gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0);
    ExpectRgb(At(Draw(), 100, 200), {255, 0, 0}, "a transparent group shows the world");
}

// Anchors from corner to corner with no extra size stretch the bar over the whole screen, so half
// a fill ends at x 100. Colour, fill method and origin are left unset, so this also pins the
// defaults: white, horizontal, from the left.
TEST_F(RenderTest, HorizontalFillShowsOnlyItsShare) {
    // The canvas is matched on width: 200 pixels for 1080 units.
    auto* rect = MakeRect(rt, MakeCanvas(rt), "Bar", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetType(engine::Image::Type::Filled);
    image->SetFillAmount(0.5f);
    PixelImage img = Draw();
    ExpectRgb(At(img, 50, 200), {255, 255, 255}, "left half filled");
    ExpectRgb(At(img, 150, 200), {0, 0, 255}, "right half empty");
}

// 540 units are 100 pixels, so the panel covers x 50 to 150 and y 150 to 250. Each sample sits 25
// pixels from the centre both ways, in the middle of its quarter. The fill passes upper right,
// lower right, lower left and then upper left, which is why 0.75 leaves only the last one blue.
TEST_F(RenderTest, RadialFillCoversItsSectorOnly) {
    // A square panel in the middle; a quarter, clockwise from the top.
    auto* rect = MakeRect(rt, MakeCanvas(rt), "Dial", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                          {0, 0}, {540, 540});
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetType(engine::Image::Type::Filled);
    image->SetFillMethod(engine::Image::FillMethod::Radial360);
    image->SetFillOrigin(2);
    image->SetFillClockwise(true);
    image->SetFillAmount(0.25f);
    PixelImage img = Draw();
    ExpectRgb(At(img, 125, 225), {255, 255, 255}, "upper right quarter");
    ExpectRgb(At(img, 75, 225), {0, 0, 255}, "upper left stays empty");
    ExpectRgb(At(img, 125, 175), {0, 0, 255}, "lower right stays empty");
    image->SetFillAmount(0.75f);
    img = Draw();
    ExpectRgb(At(img, 75, 175), {255, 255, 255}, "three quarters reach the lower left");
    ExpectRgb(At(img, 75, 225), {0, 0, 255}, "the last quarter stays empty");
}

// Pixels hold alpha in the top byte and red in the lowest, so 0xFF0000FF is opaque red. At one
// pixel a unit the bar is 80 by 40 on screen; turned, it covers x 80 to 120 and y 160 to 240. The
// sample at x 130 would lie on the bar if it had not turned.
TEST_F(RenderTest, TurnedBitmapKeepsItsPixelsInPlace) {
    // Two pixels, red then green, one unit each; turned a quarter counter-clockwise,
    // green ends up on top.
    std::unique_ptr<Sprite> bar =
        Sprite::FromPixels("bar", PixelImage{2, 1, {0xFF0000FFu, 0xFF00FF00u}}, 1.0f);
    // The helper's square is replaced at once by the bitmap; the white tint leaves the bitmap's
    // colours unchanged.
    auto* r = MakeSprite("Bar", {0, 0, 0}, {1, 1, 1, 1});
    r->SetSprite(bar.get());
    r->transform().SetLocalEulerAngles({0, 0, 90});
    PixelImage img = Draw();
    ExpectRgb(At(img, 100, 220), {0, 255, 0}, "above the centre");
    ExpectRgb(At(img, 100, 180), {255, 0, 0}, "below the centre");
    ExpectRgb(At(img, 130, 200), {0, 0, 255}, "beside it, the background");
    // Flipping first gives green then red from left to right, and the turn brings the right end,
    // now red, to the top.
    r->SetFlipX(true);
    ExpectRgb(At(Draw(), 100, 220), {255, 0, 0}, "mirrored before turning");
}

// The label spans the full width and is 400 units high, about 74 pixels, or roughly y 163 to 237.
// Without a font there is no ink to count, so the test is skipped.
TEST_F(RenderTest, TextPutsInkInsideItsRectangleOnly) {
    if (!engine::Fonts::Available()) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    auto* rect =
        MakeRect(rt, MakeCanvas(rt), "Label", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 400});
    auto* text = rect->gameObject().AddComponent<engine::Text>();
    text->SetText("走れ");
    text->SetFontSize(300);
    PixelImage img = Draw();
    int inkInside = 0, inkOutside = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // The background has no red, so a strong red channel marks ink.
            bool ink = At(img, x, y).r > 128;
            // The band runs from 161 to 239, a few pixels more than the label on each side.
            bool inside = y > 200 - 40 && y < 200 + 40;
            (inside ? inkInside : inkOutside) += ink ? 1 : 0;
        }
    EXPECT_GT(inkInside, 500);
    EXPECT_EQ(inkOutside, 0);
}

// Without a window a frame issues no draw calls; asking for a screenshot renders the scene, here
// one call for one sprite. The file is then loaded back to check its size and content.
TEST_F(RenderTest, WindowlessFramesDrawNothingUntilAScreenshotIsAsked) {
    MakeSprite("Red", {0, 0, 0}, {1, 0, 0, 1});
    rt.Frame(1 / 60.f);
    EXPECT_EQ(engine::RenderModule::Get().lastDrawCalls(), 0);
    auto dir = std::filesystem::path(
        std::getenv("DUNMERE_TEST_TMP") ? std::getenv("DUNMERE_TEST_TMP") : "/tmp");
    std::string path = (dir / "render-test-shot.png").string();
    // A picture left by an earlier run would make the existence check pass by itself. Removing a
    // file that is not there is no error.
    std::filesystem::remove(path);
    ASSERT_TRUE(engine::RenderModule::SaveScreenshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(engine::RenderModule::Get().lastDrawCalls(), 1);
    std::string error;
    auto loaded = Sprite::LoadFile(path, error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_EQ(loaded->image().width, 200);
    ExpectRgb(At(loaded->image(), 100, 200), {255, 0, 0}, "screenshot centre");
}

// A strip of teeth drawn from one tooth: however far the strip is stretched,
// each tooth stays about as wide as its tile width, never one tooth pulled long.
struct StripCase {
    const char* name;
    float width;      // the strip's scale in x, units (one unit tall)
    float tileWidth;  // 0: drawn once, stretched
    int teeth;        // separate runs of colour across the teeth's tips
};

class TiledStripTest : public RenderTest, public ::testing::WithParamInterface<StripCase> {};

// The tooth is a triangle one unit wide with its tip at the top. At 0.3 units up it is a fifth of
// its full width, so neighbouring teeth show as separate runs with background between them.
TEST_P(TiledStripTest, LaysTeethOfTheirOwnSize) {
    Sprite::ShapeDef tooth;
    tooth.shape = Sprite::Shape::Polygon;
    tooth.points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}};
    std::unique_ptr<Sprite> sprite = Sprite::FromShape("tooth", tooth);
    engine::SpriteRenderer* strip = MakeSprite("Strip", {0, 0, 0}, {1, 0, 0, 1});
    strip->SetSprite(sprite.get());
    strip->SetTileWidth(GetParam().tileWidth);
    strip->transform().SetLocalScale({GetParam().width, 1, 1});
    // An untiled strip counts as one tile, whatever its scale.
    EXPECT_EQ(strip->TileCount(), GetParam().tileWidth > 0 ? GetParam().teeth : 1);
    PixelImage img = Draw();
    // Near the tips, 0.3 units above the middle, each tooth is a run of its own.
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < img.width; ++x) {
        bool red = At(img, x, 212).r > 128;
        // Adds one only where red begins, that is, where this pixel is red and the one before it
        // was not.
        runs += red && !inside;
        inside = red;
    }
    EXPECT_EQ(runs, GetParam().teeth);
}

// The count is width over tile width, rounded: 2.4 / 1 gives 2 and 4.4 / 0.5 = 8.8 gives 9, each
// tooth then about 0.49 units wide. The longest strip is 176 pixels, so it fits on the screen.
INSTANTIATE_TEST_SUITE_P(Strips, TiledStripTest,
                         ::testing::Values(StripCase{"OneTooth", 1.0f, 1.0f, 1},
                                           StripCase{"RoundsToTwo", 2.4f, 1.0f, 2},
                                           StripCase{"LongStrip", 4.4f, 0.5f, 9},
                                           StripCase{"UntiledStretches", 4.4f, 0.0f, 1}),
                         testing_support::CaseName());

struct ShapeCase {
    const char* name;
    Sprite::Shape shape;
    int x, y;  // pixel of a 40x40 raster, y down
    bool covered;
};

class ShapeRasterTest : public ::testing::TestWithParam<ShapeCase> {};

// On this raster the corner radius is 10 pixels and the ring is 4 pixels thick, so x 1 in the
// middle row is inside the band. No points are set, so the polygon cases use the definition's
// default outline.
TEST_P(ShapeRasterTest, CoverageMatchesTheShape) {
    Sprite::ShapeDef def;
    def.shape = GetParam().shape;
    def.cornerRadius = 0.25f;
    def.thickness = 0.1f;
    PixelImage img = Sprite::FromShape("s", def)->Rasterize(40, 40, 40);
    // Rows are stored one after another, 40 pixels each, with alpha in the top byte. The bounds
    // 250 and 5 demand nearly full or nearly no coverage, so samples must stay clear of smoothed
    // edges.
    uint32_t alpha = img.pixels[static_cast<size_t>(GetParam().y) * 40 + GetParam().x] >> 24;
    if (GetParam().covered)
        EXPECT_GT(alpha, 250u);
    else
        EXPECT_LT(alpha, 5u);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRasterTest,
    ::testing::Values(
        ShapeCase{"CircleCentre", Sprite::Shape::Circle, 20, 20, true},
        ShapeCase{"CircleCorner", Sprite::Shape::Circle, 1, 1, false},
        ShapeCase{"RoundedRectangleCorner", Sprite::Shape::RoundedRectangle, 1, 1, false},
        ShapeCase{"RoundedRectangleEdge", Sprite::Shape::RoundedRectangle, 1, 20, true},
        ShapeCase{"RingHole", Sprite::Shape::Ring, 20, 20, false},
        ShapeCase{"RingBand", Sprite::Shape::Ring, 1, 20, true},
        ShapeCase{"PolygonCentre", Sprite::Shape::Polygon, 20, 20, true},
        ShapeCase{"PolygonCorner", Sprite::Shape::Polygon, 1, 1, false},
        ShapeCase{"RectangleCorner", Sprite::Shape::Rectangle, 0, 0, true}),
    testing_support::CaseName());

}  // namespace
