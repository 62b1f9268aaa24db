// The one gamepad that plays: the first connected, replaced by the next when it
// is unplugged. Turns its buttons into key events of the platform queue.
#pragma once

union SDL_Event;

namespace engine {

class GamepadSlot {
public:
    // Opens a pad already connected at start, if any.
    static void Start();
    // Takes the controller events of SDL's queue; false for any other event.
    static bool Handle(const SDL_Event& event);
    static void Stop();
    static bool connected();
};

}  // namespace engine
