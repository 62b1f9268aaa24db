// Pads plugged and unplugged while the window runs, with SDL's virtual game
// controller standing in for hardware.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/GamepadSlot.h"
#include "engine/platform/Presentation.h"
#include "support/UiScene.h"

namespace {

class GamepadSlotTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    testing_support::ScopedScreen screen{1080, 1920};

    void SetUp() override {
        // The dummy driver's window never has focus, and SDL drops a pad's
        // buttons while the game is in the background.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        engine::InstallPresentation(rt);
        ASSERT_TRUE(engine::GameWindow::Open({}));
        ASSERT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
    }
    void TearDown() override {
        while (!attached.empty()) Detach(attached.back());
        engine::GameWindow::Close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A pad with the standard buttons; returns its device index.
    int Attach() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.name = "Test pad";
        int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        attached.push_back(index);
        // The test's own handle, so it can press a pad that the slot has not opened.
        SDL_JoystickOpen(index);
        return index;
    }
    void Detach(int index) {
        SDL_JoystickClose(Opened(index));
        SDL_JoystickDetachVirtual(index);
        std::erase(attached, index);
        // The devices after it move down one place.
        for (int& other : attached)
            if (other > index) --other;
    }
    // The virtual pad's device.
    static SDL_Joystick* Opened(int index) {
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    }
    static void Press(int index, SDL_GameControllerButton button, bool down) {
        SDL_Joystick* joystick = Opened(index);
        ASSERT_NE(joystick, nullptr) << "no pad at " << index;
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    }
    // The key events and pad removals the window turned into platform events.
    static std::vector<std::string> Pumped() {
        engine::GameWindow::PumpEvents();
        std::vector<std::string> out;
        for (const engine::PlatformEvent& e : engine::PlatformEvents::TakeAll()) {
            using Kind = engine::PlatformEvent::Kind;
            if (e.kind == Kind::KeyDown) out.push_back("down " + e.key);
            if (e.kind == Kind::KeyUp) out.push_back("up " + e.key);
            if (e.kind == Kind::GamepadRemoved) out.push_back("removed");
        }
        return out;
    }

    std::vector<int> attached;
};

TEST_F(GamepadSlotTest, APadPluggedInWhilePlayingPressesAndReleasesItsButtons) {
    EXPECT_FALSE(engine::GamepadSlot::connected());
    int index = Attach();
    Pumped();
    ASSERT_TRUE(engine::GamepadSlot::connected());
    Press(index, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(Pumped(), (std::vector<std::string>{"down GamepadSouth"}));
    Press(index, SDL_CONTROLLER_BUTTON_A, false);
    Press(index, SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_EQ(Pumped(), (std::vector<std::string>{"up GamepadSouth", "down GamepadNorth"}));
}

TEST_F(GamepadSlotTest, TheFirstPadPlaysAndTheSecondTakesOverWhenItIsUnplugged) {
    int first = Attach();
    Pumped();
    int second = Attach();
    Pumped();
    Press(second, SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_TRUE(Pumped().empty()) << "only the first pad plays";
    Press(first, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(Pumped(), (std::vector<std::string>{"down GamepadSouth"}));
    Detach(first);
    EXPECT_EQ(Pumped(), (std::vector<std::string>{"up GamepadSouth", "removed"}))
        << "its held button is let go";
    ASSERT_TRUE(engine::GamepadSlot::connected());
    Press(attached.back(), SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(Pumped(), (std::vector<std::string>{"down GamepadEast"}));
}

// The pointer has no use over the game while keys or a pad play; the mouse
// brings it back, a real touch's copy of a mouse move does not.
TEST_F(GamepadSlotTest, ThePointerHidesWhileKeysOrAPadPlayAndShowsWhenTheMouseMoves) {
    const auto shown = [] { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; };
    const auto push = [](SDL_Event ev) { SDL_PushEvent(&ev); };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEMOTION;
    mouse.motion.x = 100;
    mouse.motion.y = 200;
    SDL_Event touchMouse = mouse;
    touchMouse.motion.which = SDL_TOUCH_MOUSEID;

    ASSERT_TRUE(shown());
    push(key);
    Pumped();
    EXPECT_FALSE(shown()) << "a key";
    push(mouse);
    Pumped();
    EXPECT_TRUE(shown()) << "the mouse moved";
    int index = Attach();
    Pumped();
    Press(index, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    Pumped();
    EXPECT_FALSE(shown()) << "a pad's button";
    push(touchMouse);
    Pumped();
    EXPECT_FALSE(shown()) << "a touch is no mouse";
    push(mouse);
    Pumped();
    EXPECT_TRUE(shown());
    push(key);
    Pumped();
    engine::GameWindow::Close();
    EXPECT_TRUE(shown()) << "given back when the window closes";
}

}  // namespace
