// F3 in a window (SDL's dummy video driver): it shows and hides the frame
// panel and, like F11, never reaches the game's input.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/Presentation.h"
#include "engine/ui/ProfileOverlay.h"
#include "support/UiScene.h"

namespace {

class ProfileOverlayKey : public ::testing::Test {
protected:
    testing_support::ScopedScreen screen{1080, 1920};
    engine::Runtime rt;

    void SetUp() override {
        rt.CreateEmptyScene("Window");
        engine::InstallPresentation(rt);
        ASSERT_TRUE(engine::GameWindow::Open({}));
    }
    void TearDown() override {
        engine::GameWindow::Close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void Key(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event ev{};
        ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        ev.key.repeat = repeat ? 1 : 0;
        ev.key.keysym.scancode = code;
        SDL_PushEvent(&ev);
    }
    // Pumps the window and plays a frame; whether the overlay shows after it.
    bool ShownAfterAFrame() {
        engine::GameWindow::PumpEvents();
        rt.Frame(1.0f / 60.0f);
        return engine::ProfileOverlay::Get().shown();
    }
};

TEST_F(ProfileOverlayKey, F3TogglesThePanelAndTheGameNeverSeesIt) {
    EXPECT_FALSE(ShownAfterAFrame());
    Key(SDL_SCANCODE_F3, true);
    Key(SDL_SCANCODE_F3, true, /*repeat=*/true);  // held: one toggle, not one a repeat
    engine::GameWindow::PumpEvents();
    EXPECT_TRUE(engine::PlatformEvents::TakeAll().empty()) << "no platform event for the game";
    rt.Frame(1.0f / 60.0f);
    EXPECT_TRUE(engine::ProfileOverlay::Get().shown());

    Key(SDL_SCANCODE_F3, false);
    EXPECT_TRUE(ShownAfterAFrame()) << "a release changes nothing";
    Key(SDL_SCANCODE_F3, true);
    Key(SDL_SCANCODE_F3, false);
    EXPECT_FALSE(ShownAfterAFrame());
}

TEST_F(ProfileOverlayKey, OtherKeysStillReachTheGameWhileThePanelShows) {
    Key(SDL_SCANCODE_F3, true);
    Key(SDL_SCANCODE_SPACE, true);
    engine::GameWindow::PumpEvents();
    const auto events = engine::PlatformEvents::TakeAll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, "Space");
    EXPECT_TRUE(engine::ProfileOverlay::Get().shown());
}

}  // namespace
