/*
 * Copies the start of a tape, leaving the original as it was.
 */
#include "engine/input/InputTape.h"

#include <algorithm>

namespace engine {

InputTape InputTape::Through(int frame) const {
    InputTape cut;
    // Frame -1 gives no frames; one past the end gives all.
    const int frames = std::clamp(frame + 1, 0, Frames());
    cut.frameTimes.assign(frameTimes.begin(), frameTimes.begin() + frames);
    for (const TapeEvent& e : events)
        if (e.frame < frames) cut.events.push_back(e);
    return cut;
}

}  // namespace engine
