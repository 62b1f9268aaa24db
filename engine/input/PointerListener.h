// Who hears each pointer after the input state has taken it, in the same
// input step: the UI's event system. The UI sits above input, so it tells
// the input module how to reach the current runtime's listener.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class PointerListener {
public:
    virtual ~PointerListener() = default;
    virtual void PointerDown(int pointerId, Vector2 screen) = 0;
    virtual void PointerMove(int pointerId, Vector2 screen) = 0;
    virtual void PointerUp(int pointerId, Vector2 screen) = 0;
};

}  // namespace engine
