#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/services/Device.h"
#include "support/UiScene.h"

namespace {

// Under SDL's dummy video driver, as every test runs.
TEST(GameWindowTest, ARequestedResolutionPinsTheGamesScreenWhileTheWindowFitsTheDesktop) {
    engine::Debug::SetConsoleEcho(false);
    testing_support::ScopedScreen screen(1080, 1920);
    engine::Runtime rt;
    rt.CreateEmptyScene("W");
    ASSERT_TRUE(engine::GameWindow::Open({}));
    EXPECT_LT(engine::Screen::height(), 1920)
        << "the game follows the window, fitted to the desktop";

    engine::Screen::SetResolution(720, 1400, false);
    engine::GameWindow::PumpEvents();
    EXPECT_EQ(engine::Screen::width(), 720);
    EXPECT_EQ(engine::Screen::height(), 1400);
    engine::RenderBackend* backend = engine::RenderModule::Get().backend();
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->width(), 720) << "frames are drawn at the asked size";
    EXPECT_EQ(backend->height(), 1400);
    rt.Frame(1.0f / 60.0f);
    engine::GameWindow::PumpEvents();
    EXPECT_EQ(engine::Screen::width(), 720) << "the window's own size no longer moves it";

    engine::GameWindow::Close();
    engine::Screen::SetResolution(800, 600, false);
    EXPECT_EQ(engine::Screen::width(), 800) << "without a window only the game's size changes";
}

}  // namespace
