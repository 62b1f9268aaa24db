// What game code reads of the player's hands this frame: touches (the mouse
// is touch 0 in a window), the mouse, and key presses. Filled by the input
// module at the input step of each frame from the platform event queue.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode {
    None,
    Escape,
    Menu,
    Space,
    Return,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    F,
    F11,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftAlt,
    RightAlt,
    Tab,
    // The first connected gamepad's buttons, by position (south is A on most pads).
    GamepadSouth,
    GamepadEast,
    GamepadWest,
    GamepadNorth,
    GamepadUp,
    GamepadDown,
    GamepadLeft,
    GamepadRight,
    GamepadStart,
    GamepadBack
};

// Space, Return and the pad's south button press the finger on a panel that takes them.
bool IsFingerKey(KeyCode key);
// Keys that belong to the first gamepad, released together when it goes away.
bool IsGamepadKey(KeyCode key);

// The key names platform events carry ("Escape", "Menu", "Keypad1", ...).
KeyCode KeyCodeFromName(const std::string& name);
const char* KeyCodeName(KeyCode key);
// Every such name, comma-separated, for messages about one that is not.
std::string KeyCodeNames();

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    Phase phase = Phase::Began;
};

class Input {
public:
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Pointers down this frame, plus those lifted this frame (phase Ended).
    static int touchCount();
    static Touch GetTouch(int index);
    // With multi-touch off, only the first finger counts.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    // The rotation sensor's switch. Desktops and headless runs have no such
    // sensor, so turning it on reads no rotation there; games still switch it
    // off at start so a phone build does not spend power on it.
    static bool gyroEnabled();
    static void SetGyroEnabled(bool enabled);

    // The last pointer position in screen pixels; z is 0.
    static Vector3 mousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
};

}  // namespace engine
