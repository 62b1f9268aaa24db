// The window's place and size kept between runs, on SDL's dummy video driver:
// what one run stores the next gets back, and a place off every display or a
// size too small for the game does not come back as it was.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/modes/WindowPlacement.h"
#include "engine/core/Runtime.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/Presentation.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsStore.h"
#include "support/UiScene.h"

using engine::GameWindow;
using engine::PlayerPrefs;

namespace {

// The in-memory store belongs to the fixture while PlayerPrefs keeps only a raw pointer to it, so
// the store has to stay alive from SetUp until TearDown detaches it.
class WindowPlacementTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    testing_support::ScopedScreen screen{1080, 1920};
    std::unique_ptr<engine::PrefsStore> prefs = engine::PrefsStore::OpenInMemory();

    void SetUp() override {
        engine::InstallPresentation(rt);
        PlayerPrefs::SetStore(prefs.get());
        ASSERT_TRUE(GameWindow::Open({}));
    }
    void TearDown() override {
        // The window goes before the video subsystem that carries it. The store is detached last,
        // because the fixture frees it right after TearDown and the static PlayerPrefs would keep
        // pointing at it.
        GameWindow::Close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        PlayerPrefs::SetStore(nullptr);
    }
};

TEST_F(WindowPlacementTest, NothingStoredLeavesTheWindowWhereItOpened) {
    const GameWindow::Placement opened = GameWindow::placement();
    EXPECT_FALSE(Quillon::Dunmere::App::RestoreWindowPlacement());
    EXPECT_EQ(GameWindow::placement().width, opened.width);
}

TEST_F(WindowPlacementTest, WhatOneRunStoresTheNextGetsBack) {
    GameWindow::ApplyPlacement({.x = 30, .y = 40, .width = 400, .height = 700});
    Quillon::Dunmere::App::StoreWindowPlacement();
    EXPECT_EQ(PlayerPrefs::GetInt("WindowWidth"), 400);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("WindowFullScreen", -1), 0);
    GameWindow::Close();

    // The store outlives the window, so closing, opening and restoring stand for a second launch.
    ASSERT_TRUE(GameWindow::Open({}));
    EXPECT_TRUE(Quillon::Dunmere::App::RestoreWindowPlacement());
    const GameWindow::Placement p = GameWindow::placement();
    EXPECT_EQ(p.x, 30);
    EXPECT_EQ(p.y, 40);
    EXPECT_EQ(p.width, 400);
    EXPECT_EQ(p.height, 700);
    EXPECT_FALSE(p.fullScreen);
}

TEST_F(WindowPlacementTest, APlaceOffEveryDisplayOrATinySizeIsMadeUsable) {
    // Both faults are given at once: a corner far outside the desktop and a 10 by 10 size. The
    // least size expected, 90 by 160, has the same 9:16 shape as the 1080 by 1920 screen.
    GameWindow::ApplyPlacement({.x = -90000, .y = 90000, .width = 10, .height = 10});
    const GameWindow::Placement p = GameWindow::placement();
    EXPECT_GE(p.width, 90);
    EXPECT_GE(p.height, 160);
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    const SDL_Rect place{p.x, p.y, p.width, p.height};
    // Some overlap with display 0 is enough; the window need not lie wholly inside it.
    EXPECT_TRUE(SDL_HasIntersection(&display, &place)) << "back on the first display";
}

// F11 and Alt+Enter toggle full screen; the windowed place is what is kept.
TEST_F(WindowPlacementTest, FullScreenKeysToggleAndTheWindowedPlaceIsKept) {
    GameWindow::ApplyPlacement({.x = 30, .y = 40, .width = 400, .height = 700});
    // Queues a key press and pumps at once, so the toggle has happened when the call returns. Only
    // the scancode and modifiers are filled in, so the shortcut has to be recognised by those.
    auto press = [](SDL_Scancode code, Uint16 mod) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.scancode = code;
        ev.key.keysym.mod = mod;
        SDL_PushEvent(&ev);
        GameWindow::PumpEvents();
    };
    press(SDL_SCANCODE_F11, KMOD_NONE);
    GameWindow::Placement p = GameWindow::placement();
    EXPECT_TRUE(p.fullScreen);
    EXPECT_EQ(p.width, 400) << "the size to come back to";
    Quillon::Dunmere::App::StoreWindowPlacement();
    EXPECT_EQ(PlayerPrefs::GetInt("WindowFullScreen"), 1);
    // The second toggle uses the other shortcut, so each one is tried in one direction.
    press(SDL_SCANCODE_RETURN, KMOD_LALT);
    EXPECT_FALSE(GameWindow::placement().fullScreen);
    EXPECT_TRUE(engine::PlatformEvents::TakeAll().empty()) << "the game never sees them";
}

}  // namespace
