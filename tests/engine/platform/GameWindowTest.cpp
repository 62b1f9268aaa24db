// Where a click in the window lands on the screen the game sees, on SDL's
// dummy video driver: the frame fills the window or sits between bars, and
// the screen may be larger than the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/Presentation.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/detail/WindowBackend.h"
#include "engine/services/Device.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/UiScene.h"

namespace {

// One click and its expected result. The two coordinates have opposite y directions, so the
// window's top left corner becomes the screen's full height.
struct Click {
    engine::Vector2 window;  // window coordinates, y down
    engine::Vector2 screen;  // where the game sees it, y up
};

struct ClickCase {
    const char* name;
    int screenWidth, screenHeight;  // 0: follows the window
    int windowWidth, windowHeight;
    std::vector<Click> clicks;
};

// Opens a window for one case, sends it made-up SDL mouse events and reads what the game receives.
class GameWindowTest : public ::testing::TestWithParam<ClickCase> {
protected:
    engine::Runtime rt;
    testing_support::ScopedScreen screen{1080, 1920};

    void SetUp() override { engine::InstallPresentation(rt); }
    // Runs before the members are destroyed, so the window closes while the runtime still exists.
    void TearDown() override {
        engine::GameWindow::Close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

TEST_P(GameWindowTest, ClicksLandOnTheScreenWhereTheFrameShowsIt) {
    const ClickCase& c = GetParam();
    engine::GameWindow::Settings settings;
    settings.screenWidth = c.screenWidth;
    settings.screenHeight = c.screenHeight;
    ASSERT_TRUE(engine::GameWindow::Open(settings));
    // The cast is unchecked and relies on the successful Open above having put a window backend in
    // place.
    auto* backend =
        static_cast<engine::detail::WindowBackend*>(engine::RenderModule::Get().backend());
    SDL_SetWindowSize(backend->window(), c.windowWidth, c.windowHeight);
    // Handles the resize before any click is queued, so the clicks are mapped with the new window
    // size.
    engine::GameWindow::PumpEvents();
    for (const Click& click : c.clicks) {
        // Zeroed first so that unset fields hold no stray values. The window's own id marks the
        // event as belonging to this window.
        SDL_Event ev{};
        ev.type = SDL_MOUSEBUTTONDOWN;
        ev.button.windowID = backend->WindowId();
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = static_cast<int>(click.window.x);
        ev.button.y = static_cast<int>(click.window.y);
        SDL_PushEvent(&ev);
    }
    engine::GameWindow::PumpEvents();
    std::vector<engine::PlatformEvent> events = engine::PlatformEvents::TakeAll();
    // The counts must match exactly: a click on a bar is still delivered, and the resize must not
    // leave an event of its own.
    ASSERT_EQ(events.size(), c.clicks.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_NEAR(events[i].position.x, c.clicks[i].screen.x, 0.5f) << "click " << i;
        EXPECT_NEAR(events[i].position.y, c.clicks[i].screen.y, 0.5f) << "click " << i;
    }
}

// In the half size window the scale is 2, so (54, 96) gives x = 108 and y = 1920 - 192 = 1728.
// Between bars the 250 pixels come off first: x = 100 gives (100 - 250) * 2 = -300, so a click on
// the left bar lands outside the screen and is not clamped to its edge.
INSTANTIATE_TEST_SUITE_P(
    Windows, GameWindowTest,
    ::testing::Values(
        ClickCase{"ScreenFollowsTheWindow",
                  0,
                  0,
                  540,
                  960,
                  {{{270, 480}, {270, 480}}, {{0, 0}, {0, 960}}}},
        ClickCase{"DesignScreenInAHalfSizeWindow",
                  1080,
                  1920,
                  540,
                  960,
                  {{{270, 480}, {540, 960}}, {{54, 96}, {108, 1728}}}},
        // 1040 wide: the 540 x 960 frame sits between bars of 250 pixels.
        ClickCase{"DesignScreenBetweenBars",
                  1080,
                  1920,
                  1040,
                  960,
                  {{{520, 480}, {540, 960}}, {{250, 0}, {0, 1920}}, {{100, 480}, {-300, 960}}}}),
    testing_support::CaseName{});

// A resolution the game asks for, on the same driver.
class GameWindowResolutionTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    testing_support::ScopedScreen screen{1080, 1920};

    void SetUp() override { rt.CreateEmptyScene("W"); }
    void TearDown() override {
        engine::GameWindow::Close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// Follows the screen size through three stages: taken from the window, fixed by the game, and set
// with no window open.
TEST_F(GameWindowResolutionTest, PinsTheGamesScreenWhileTheWindowFitsTheDesktop) {
    ASSERT_TRUE(engine::GameWindow::Open({}));
    EXPECT_LT(engine::Screen::height(), 1920)
        << "the game follows the window, fitted to the desktop";

    engine::Screen::SetResolution(720, 1400, false);
    engine::GameWindow::PumpEvents();
    EXPECT_EQ(engine::Screen::width(), 720);
    EXPECT_EQ(engine::Screen::height(), 1400);
    engine::RenderBackend* backend = engine::RenderModule::Get().backend();
    ASSERT_NE(backend, nullptr);
    // The backend may be smaller than 720 x 1400 to fit the window, so the shape is compared and
    // not the size. The tolerance leaves room for rounding to whole pixels.
    EXPECT_NEAR(static_cast<float>(backend->width()) / backend->height(), 720.0f / 1400.0f, 0.01f)
        << "frames are drawn in the asked shape, fitted to the window";
    // A drawn frame and another pump give window events a chance to overwrite the size the game
    // asked for.
    rt.Frame(1.0f / 60.0f);
    engine::GameWindow::PumpEvents();
    EXPECT_EQ(engine::Screen::width(), 720) << "the window's own size no longer moves it";

    engine::GameWindow::Close();
    engine::Screen::SetResolution(800, 600, false);
    EXPECT_EQ(engine::Screen::width(), 800) << "without a window only the game's size changes";
}

// Opens a window twice with the same settings except for the icon. The good icon goes first and
// must log nothing, so the single error at the end belongs to the missing one.
TEST_F(GameWindowResolutionTest, TheIconIsShownAndAMissingOneIsReportedWithoutStoppingTheWindow) {
    engine::LogCapture log;
    engine::GameWindow::Settings settings;
    settings.iconPath = std::string(DUNMERE_CONTENT_DIR) + "/sprites/Emblem.png";
    ASSERT_TRUE(engine::GameWindow::Open(settings));
    EXPECT_EQ(log.ErrorCount(), 0);
    // Closed in between so that the second Open starts a new window with the new icon path.
    engine::GameWindow::Close();
    settings.iconPath = "no/such/icon.png";
    // A missing icon is not fatal: Open still succeeds, and the problem shows up in the log alone.
    ASSERT_TRUE(engine::GameWindow::Open(settings));
    EXPECT_EQ(
        testing_support::ErrorsMentioning(log, "Cannot load the window's icon no/such/icon.png"),
        1);
    EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace
