// Records every frame's time and input onto a tape, or plays a tape back in
// place of the clock and the player's input. While a tape plays, the player's
// own input only works the replay's controls (pause, double speed, leave).
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/input/InputTape.h"

namespace engine {

class ReplayDeck {
public:
    // Starts a new tape whose first frame is the current one (the frame a scene loads in).
    static void StartRecording();
    static bool Recording();
    // The tape recorded so far (or the one playing).
    static const InputTape& Tape();
    static InputTape StopRecording();

    // Plays `tape` on the current runtime from this frame on; `left` is called once
    // when the player leaves the replay (it is stopped by then).
    static void StartPlayback(InputTape tape, std::function<void()> left = {});
    static bool Playing();
    // Frames of the tape played so far.
    static int PlayedFrames();
    static bool PlaybackEnded();
    static void StopPlayback();

    static bool Paused();
    static void SetPaused(bool paused);
    // 1 or 2 tape frames per shown frame.
    static int Speed();
    static void SetSpeed(int speed);
    // The frames a frame loop runs for one shown frame: 0 while paused or
    // after the tape's end, else the speed (1 when no tape plays).
    static int FramesPerTick();
    // Where the replay's buttons are on the screen (pixels, origin bottom-left), as the
    // game lays them out; a press of the player's inside one works it.
    struct Box {
        Vector2 min, max;
        bool Contains(Vector2 p) const {
            return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
        }
    };
    struct Controls {
        Box pause, speed, leave;
    };
    static void SetControls(const Controls& controls);
    // The player's own input while a tape plays: works the controls (Space pauses,
    // the right arrow or Tab changes the speed, Escape leaves), never the game.
    static void HandleLiveInput(const std::vector<PlatformEvent>& live);
    static void Leave();

    // The input step of each frame: what the frame applies, given what the platform sent.
    static std::vector<PlatformEvent> InputOfFrame(std::vector<PlatformEvent> live,
                                                   float frameTime);
};

}  // namespace engine
