/*
 * Keeps at most one game controller open and turns its buttons into named KeyDown and KeyUp
 * events, pushed to the same queue as the keyboard's. Start opens the first controller that SDL
 * can open, Handle then takes the events the window loop passes on, and Stop closes it. They share
 * the handle in pad(), where null means an empty slot.
 */
#include "engine/platform/GamepadSlot.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/PlatformEvents.h"

namespace engine {

namespace {

SDL_GameController*& pad() {
    static SDL_GameController* pad = nullptr;
    return pad;
}

// Button and removal events name a pad by its instance id, not by the device index used to open
// it. An empty slot gives -1, which SDL gives no real pad.
SDL_JoystickID PadId() {
    return pad() ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad())) : -1;
}

const char* ButtonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "GamepadSouth";
        case SDL_CONTROLLER_BUTTON_B:
            return "GamepadEast";
        case SDL_CONTROLLER_BUTTON_X:
            return "GamepadWest";
        case SDL_CONTROLLER_BUTTON_Y:
            return "GamepadNorth";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "GamepadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "GamepadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "GamepadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "GamepadRight";
        case SDL_CONTROLLER_BUTTON_START:
            return "GamepadStart";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "GamepadBack";
        default:
            return nullptr;
    }
}

// A failed open is logged and the search goes on: if device 0 is a plain joystick and 1 fails, 2
// is tried.
void OpenFirstPad() {
    for (int i = 0; i < SDL_NumJoysticks() && !pad(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        pad() = SDL_GameControllerOpen(i);
        if (!pad()) Debug::LogError(std::string("Cannot open the gamepad: ") + SDL_GetError());
    }
}

void PushKey(PlatformEvent::Kind kind, const char* name) {
    PlatformEvent e;
    e.kind = kind;
    e.key = name;
    PlatformEvents::Push(e);
}

void PadRemoved(SDL_JoystickID which) {
    if (!pad() || which != PadId()) return;
    SDL_GameControllerClose(pad());
    pad() = nullptr;
    // A charge held on the pad must not stay held with nobody holding it.
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::GamepadRemoved;
    PlatformEvents::Push(e);
    // A second pad already plugged in takes over here, as its own added event has already passed.
    OpenFirstPad();
}

}  // namespace

void GamepadSlot::Start() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::Log(std::string("Gamepads are not available: ") + SDL_GetError());
        return;
    }
    OpenFirstPad();
}

bool GamepadSlot::Handle(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (!pad()) OpenFirstPad();
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            PadRemoved(ev.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Another pad's buttons count as handled but push nothing.
            if (ev.cbutton.which != PadId()) return true;
            if (const char* name = ButtonName(ev.cbutton.button))
                PushKey(ev.type == SDL_CONTROLLERBUTTONDOWN ? PlatformEvent::Kind::KeyDown
                                                            : PlatformEvent::Kind::KeyUp,
                        name);
            return true;
        default:
            return false;
    }
}

void GamepadSlot::Stop() {
    // The pad must be closed before its subsystem quits; the check below covers a Start that
    // failed.
    if (pad()) SDL_GameControllerClose(pad());
    pad() = nullptr;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamepadSlot::connected() {
    return pad() != nullptr;
}

}  // namespace engine
