// What decides a recorded run frame by frame: the time each frame was played
// with and the platform input each frame's input step applied.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/PlatformEvents.h"

namespace engine {

struct TapeEvent {
    int frame = 0;  // the tape's frame whose input step applied it
    PlatformEvent event;
};

struct InputTape {
    std::vector<float> frameTimes;  // unscaled, one per frame from the tape's first
    std::vector<TapeEvent> events;  // by frame, each frame's in the order they came

    int Frames() const { return static_cast<int>(frameTimes.size()); }
    // The tape up to and including `frame`.
    InputTape Through(int frame) const;
};

}  // namespace engine
