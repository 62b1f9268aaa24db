// Who hears each pointer after the input state has taken it, in the same
// input step: the UI's event system. The UI sits above input, so it tells
// the input module how to reach the current runtime's listener. The finger
// keys (Space, Return, the pad's south button) arrive as one press and release.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class PointerListener {
public:
    virtual ~PointerListener() = default;
    virtual void PointerDown(int pointerId, Vector2 screen) = 0;
    virtual void PointerMove(int pointerId, Vector2 screen) = 0;
    virtual void PointerUp(int pointerId, Vector2 screen) = 0;
    // The first finger key went down, or the last one held came up.
    virtual void FingerKey(bool down) = 0;
};

}  // namespace engine
