/*
 * Answers game code's questions about keys, touches and the mouse by asking the InputModule of the
 * current Runtime, and passes the multi-touch and gyro switches on to it. Nothing is stored here
 * except the constant table that translates between key names and KeyCode values. Without a
 * runtime, queries give false, zero or a default value, and the setters do nothing.
 */
#include "engine/input/Input.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/input/InputModule.h"

namespace engine {

namespace {
// Searched in both directions, so names and codes must each be unique. A KeyCode left out of the
// table cannot be reached by name, and its own name reads as "None".
const std::pair<const char*, KeyCode> kKeyNames[] = {{"Escape", KeyCode::Escape},
                                                     {"Menu", KeyCode::Menu},
                                                     {"Space", KeyCode::Space},
                                                     {"Return", KeyCode::Return},
                                                     {"Keypad0", KeyCode::Keypad0},
                                                     {"Keypad1", KeyCode::Keypad1},
                                                     {"Keypad2", KeyCode::Keypad2},
                                                     {"Keypad3", KeyCode::Keypad3},
                                                     {"Keypad4", KeyCode::Keypad4},
                                                     {"Keypad5", KeyCode::Keypad5},
                                                     {"Keypad6", KeyCode::Keypad6},
                                                     {"Keypad7", KeyCode::Keypad7},
                                                     {"Keypad8", KeyCode::Keypad8},
                                                     {"Keypad9", KeyCode::Keypad9},
                                                     {"F", KeyCode::F},
                                                     {"F11", KeyCode::F11},
                                                     {"UpArrow", KeyCode::UpArrow},
                                                     {"DownArrow", KeyCode::DownArrow},
                                                     {"LeftArrow", KeyCode::LeftArrow},
                                                     {"RightArrow", KeyCode::RightArrow},
                                                     {"LeftAlt", KeyCode::LeftAlt},
                                                     {"RightAlt", KeyCode::RightAlt},
                                                     {"Tab", KeyCode::Tab},
                                                     {"GamepadSouth", KeyCode::GamepadSouth},
                                                     {"GamepadEast", KeyCode::GamepadEast},
                                                     {"GamepadWest", KeyCode::GamepadWest},
                                                     {"GamepadNorth", KeyCode::GamepadNorth},
                                                     {"GamepadUp", KeyCode::GamepadUp},
                                                     {"GamepadDown", KeyCode::GamepadDown},
                                                     {"GamepadLeft", KeyCode::GamepadLeft},
                                                     {"GamepadRight", KeyCode::GamepadRight},
                                                     {"GamepadStart", KeyCode::GamepadStart},
                                                     {"GamepadBack", KeyCode::GamepadBack}};

// Looked up on each call, so the answer follows whichever runtime is current. The module is added
// on the first request if the runtime has none yet.
InputModule* Module() {
    Runtime* rt = Runtime::Current();
    return rt ? &rt->GetOrAddModule<InputModule>() : nullptr;
}
}  // namespace

// The match is exact, case included: "escape" gives None, which the input module ignores as a key
// press.
KeyCode KeyCodeFromName(const std::string& name) {
    for (auto& [n, k] : kKeyNames)
        if (name == n) return k;
    return KeyCode::None;
}

std::string KeyCodeNames() {
    std::string names;
    // The separator goes before each name but the first, giving "Escape, Menu, Space" and so on.
    for (auto& [n, k] : kKeyNames) names += (names.empty() ? "" : ", ") + std::string(n);
    return names;
}

// The text returned is a string literal, so it stays valid and the caller must not free it.
const char* KeyCodeName(KeyCode key) {
    for (auto& [n, k] : kKeyNames)
        if (key == k) return n;
    return "None";
}

bool IsFingerKey(KeyCode key) {
    return key == KeyCode::Space || key == KeyCode::Return || key == KeyCode::GamepadSouth;
}

// Relies on the enum's order: a new pad button must be declared between GamepadSouth and
// GamepadBack, or it would stay held when the pad is removed.
bool IsGamepadKey(KeyCode key) {
    return key >= KeyCode::GamepadSouth && key <= KeyCode::GamepadBack;
}

bool Input::GetKeyDown(KeyCode key) {
    return Module() && Module()->KeyDown(key);
}
bool Input::GetKey(KeyCode key) {
    return Module() && Module()->KeyHeld(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return Module() && Module()->KeyUp(key);
}

// With multi-touch off, three touches count as one. The input module sorts the list by finger id,
// so the one left is the lowest id.
int Input::touchCount() {
    InputModule* m = Module();
    if (!m) return 0;
    int n = static_cast<int>(m->touches().size());
    return m->multiTouch() ? n : std::min(n, 1);
}

// Bounded by touchCount and not by the list's size, so with multi-touch off index 1 is refused
// even while a second finger is down. A refused index gives a default Touch, which reads as finger
// 0 in phase Began; callers should check the count first.
Touch Input::GetTouch(int index) {
    InputModule* m = Module();
    if (!m || index < 0 || index >= touchCount()) return {};
    return m->touches()[static_cast<size_t>(index)];
}

bool Input::multiTouchEnabled() {
    return Module() && Module()->multiTouch();
}

void Input::SetMultiTouchEnabled(bool enabled) {
    if (InputModule* m = Module()) m->SetMultiTouch(enabled);
}

bool Input::gyroEnabled() {
    return Module() && Module()->gyro();
}

void Input::SetGyroEnabled(bool enabled) {
    if (InputModule* m = Module()) m->SetGyro(enabled);
}

Vector3 Input::mousePosition() {
    InputModule* m = Module();
    return m ? Vector3(m->PointerPosition()) : Vector3();
}

// Button 0 stands for pointer 0, so a first finger on a touch screen reads as the mouse too. Other
// buttons give false.
bool Input::GetMouseButtonDown(int button) {
    InputModule* m = Module();
    return button == 0 && m && m->PointerBegan(0);
}

// A lifted pointer stays in the list for the rest of its frame, so finding finger 0 is not enough:
// its phase must also show that it is still down.
bool Input::GetMouseButton(int button) {
    InputModule* m = Module();
    if (button != 0 || !m) return false;
    for (const Touch& t : m->touches())
        if (t.fingerId == 0)
            return t.phase != Touch::Phase::Ended && t.phase != Touch::Phase::Canceled;
    return false;
}

bool Input::GetMouseButtonUp(int button) {
    InputModule* m = Module();
    return button == 0 && m && m->PointerEnded(0);
}

}  // namespace engine
