// Something drawn over the world in screen pixels, after the world pass, in
// the order the passes were added. Modules above render (the UI's canvases)
// add theirs to the RenderModule; render knows nothing of what they draw.
#pragma once

namespace engine {

class ScreenPainter;

class ScreenPass {
public:
    virtual ~ScreenPass() = default;
    virtual void DrawScreen(ScreenPainter& painter) = 0;
};

}  // namespace engine
