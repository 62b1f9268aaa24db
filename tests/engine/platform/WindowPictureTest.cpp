// The picture a window shows, on SDL's dummy video driver (set for every
// test): a level composed at a 540x960 drawable against the design-size
// picture scaled down, and the pixels the window's surface received.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Presentation.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/render/detail/WindowBackend.h"
#include "engine/services/Device.h"
#include "support/CaseName.h"
#include "support/Pixels.h"
#include "support/ScopedPrefs.h"
#include "support/UiScene.h"

namespace {

using engine::PixelImage;
using testing_support::Rgb;

// The design-size picture halved by averaging each 2x2 block.
PixelImage Halved(const PixelImage& big) {
    // Integer division drops an odd last row or column; the test passes 1080x1920, which gives
    // 540x960, the size of the window's picture.
    PixelImage small;
    small.width = big.width / 2;
    small.height = big.height / 2;
    small.pixels.resize(static_cast<size_t>(small.width) * small.height);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            int r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                // k walks the block row by row: 0 to 3 give the offsets (0,0), (1,0), (0,1) and
                // (1,1).
                Rgb p = testing_support::PixelAt(big, 2 * x + k % 2, 2 * y + k / 2);
                r += p.r;
                g += p.g;
                b += p.b;
            }
            // Adding 2 before dividing by 4 rounds to the nearest value: a sum of 7 gives 2, and
            // the largest sum, 1020, still gives 255. Red goes in the lowest byte and blue in the
            // third, with alpha opaque.
            small.pixels[static_cast<size_t>(y) * small.width + x] =
                0xFF000000u | static_cast<uint32_t>((b + 2) / 4) << 16 |
                static_cast<uint32_t>((g + 2) / 4) << 8 | static_cast<uint32_t>((r + 2) / 4);
        }
    return small;
}

struct Difference {
    double mean = 0;      // per channel, 0-255
    double farShare = 0;  // pixels with a channel more than 64 off
};

// Walks a's size and reads b at the same coordinates, so b must be at least as large. With an
// empty a the divisions are 0/0 and both results are NaN, which fails an equality check rather
// than passing as no difference.
Difference Compare(const PixelImage& a, const PixelImage& b) {
    Difference d;
    long far = 0;
    double sum = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            Rgb p = testing_support::PixelAt(a, x, y), q = testing_support::PixelAt(b, x, y);
            int dr = std::abs(p.r - q.r), dg = std::abs(p.g - q.g), db = std::abs(p.b - q.b);
            sum += dr + dg + db;
            // A pixel counts once however many of its channels are far off, so farShare is a share
            // of pixels while mean is spread over three channels per pixel.
            if (std::max({dr, dg, db}) > 64) ++far;
        }
    double n = static_cast<double>(a.width) * a.height;
    d.mean = sum / (3 * n);
    d.farShare = far / n;
    return d;
}

// The window surface's pixels as a picture (the dummy driver's surface is XRGB8888).
PixelImage SurfacePicture(SDL_Window* window) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    PixelImage image;
    // No surface, or one without four bytes per pixel, gives an empty picture.
    if (!s || s->format->BytesPerPixel != 4) return image;
    image.width = s->w;
    image.height = s->h;
    image.pixels.resize(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // The pitch is a row's length in bytes and may include padding, so rows are stepped by
            // pitch / 4 pixels, not by the width.
            uint32_t p = static_cast<const uint32_t*>(
                s->pixels)[static_cast<size_t>(y) * (s->pitch / 4) + x];
            // Red and blue change places, green stays, and the unused top byte becomes opaque
            // alpha: 0x00112233 turns into 0xFF332211.
            image.pixels[static_cast<size_t>(y) * s->w + x] =
                0xFF000000u | (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu);
        }
    return image;
}

std::string ScreenshotPath(const std::string& name) {
    const char* dir = std::getenv("DUNMERE_TEST_TMP");
    // The case name is part of the file name, so the two cases do not overwrite each other's
    // screenshot.
    return (std::filesystem::path(dir ? dir : "/tmp") / ("window-shot-" + name + ".png")).string();
}

struct WindowCase {
    const char* name;
    int screenWidth, screenHeight;  // what the game sees
};

class WindowPictureTest : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

TEST_P(WindowPictureTest, LevelInA540x960WindowIsTheDesignPictureScaledDown) {
    const WindowCase& c = GetParam();
    testing_support::ScopedScreen screen{c.screenWidth, c.screenHeight};
    testing_support::ScopedPrefs prefs;
    engine::Runtime rt(engine::RuntimeOptions{.contentRoot = DUNMERE_CONTENT_DIR});
    engine::InstallPresentation(rt);
    auto window = std::make_unique<engine::detail::WindowBackend>();
    ASSERT_TRUE(window->Init("Dunmere test", 540, 960, c.screenWidth, c.screenHeight));
    // Ownership moves to the render module on the next line, so this plain pointer is for use only
    // while the module holds the backend.
    engine::detail::WindowBackend* shown = window.get();
    engine::RenderModule::Get().SetBackend(std::move(window));
    ASSERT_TRUE(rt.LoadSceneNow("L01S01"));
    for (int i = 0; i < 30; ++i) rt.Frame(1 / 60.0f);
    ASSERT_EQ(shown->width(), 540) << "composed at the drawable's size";
    ASSERT_EQ(shown->height(), 960);
    PixelImage inWindow = shown->Capture();

    // The differences are whole and never negative, so a mean of exactly 0 means that every
    // compared channel is equal.
    Difference onSurface = Compare(SurfacePicture(shown->window()), inWindow);
    EXPECT_EQ(onSurface.mean, 0) << "the surface shows the composed frame as it is";

    // The window's screenshot is the screen's picture, not the window's.
    std::string path = ScreenshotPath(c.name);
    engine::RenderModule::Get().RequestScreenshot(path);
    // A step of 0 passes no game time, so the headless drawing below shows the same moment as the
    // screenshot.
    rt.Frame(0);
    std::string error;
    std::unique_ptr<engine::Sprite> shot = engine::Sprite::LoadFile(path, error);
    ASSERT_NE(shot, nullptr) << error;
    auto atScreen = engine::RenderBackend::CreateHeadless(c.screenWidth, c.screenHeight);
    engine::RenderModule::Get().DrawFrame(*atScreen);
    EXPECT_EQ(shot->image().pixels, atScreen->Capture().pixels) << "the headless picture";

    // The window's picture was captured before this change of screen size, which in the 540x960
    // case lays the scene out anew at design size.
    engine::Screen::SetResolution(1080, 1920);
    auto design = engine::RenderBackend::CreateHeadless(1080, 1920);
    engine::RenderModule::Get().DrawFrame(*design);
    Difference d = Compare(inWindow, Halved(design->Capture()));
    // Edges are anti-aliased at each size on its own, and glyphs are rendered
    // at half size rather than shrunk, so only a thin share of pixels may differ much.
    EXPECT_LT(d.mean, 1.0);
    // Of the 518400 pixels in a 540x960 picture, fewer than 2592 may be far off.
    EXPECT_LT(d.farShare, 0.005);
    // The backend is let go here, while SDL's video is still up; TearDown shuts it down
    // afterwards.
    engine::RenderModule::Get().SetBackend(nullptr);
}

// The window is 540x960 in both cases. In the second the screen is twice that each way, so the
// screenshot must come out larger than the picture composed for the window.
INSTANTIATE_TEST_SUITE_P(Screens, WindowPictureTest,
                         ::testing::Values(WindowCase{"ScreenFollowsTheWindow", 540, 960},
                                           WindowCase{"DesignSizeScreen", 1080, 1920}),
                         testing_support::CaseName{});

}  // namespace
