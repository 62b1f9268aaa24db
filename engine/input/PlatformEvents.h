// Platform input as plain events. The window backend and the scenario
// runner both push here, so scripted input takes the same path as a finger;
// the input module drains the queue at the input step of each frame. The queue
// is the current runtime's.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PlatformEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        ApplicationPause,
        ApplicationResume,
        // The pad that played went away: its held buttons are let go.
        GamepadRemoved,
        Quit
    };
    Kind kind = Kind::PointerMove;
    Vector2 position;  // screen pixels, origin bottom-left, y up
    int touchId = 0;   // 0 for the mouse and the first finger
    std::string key;   // "Escape", "Space", "Keypad1", "GamepadSouth", ...
};

class PlatformEvents {
public:
    static void Push(const PlatformEvent& event);
    // Everything pushed since the last call, in order.
    static std::vector<PlatformEvent> TakeAll();
    static void Clear();
};

}  // namespace engine
