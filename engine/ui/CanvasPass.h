// The UI's screen pass: the enabled canvases of the current runtime, drawn
// after the world as root canvases by sorting order, each with everything
// under it, through the painter the render module hands over. The event
// system raycasts the same root canvases, topmost first.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeModule.h"
#include "engine/render/ScreenPass.h"

namespace engine {

class Canvas;

class CanvasPass : public RuntimeModule, public ScreenPass {
public:
    // The current runtime's pass (created on first use, after the render module).
    static CanvasPass& Get();

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Enabled root canvases, lowest sorting order first (drawn first).
    std::vector<Canvas*> RootCanvases();

    void DrawScreen(ScreenPainter& painter) override;
    void EndFrame() override;

private:
    struct Entry {
        Ref<Canvas> canvas;
        long order = 0;
    };
    std::vector<Entry> _canvases;
    long _nextOrder = 0;
};

}  // namespace engine
