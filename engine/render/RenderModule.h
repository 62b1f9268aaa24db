// The frame's drawing: the world seen by the main camera (sprites and
// particles by sorting order), then the screen passes modules above render
// added (the UI's canvases).
// It draws only into a backend it has been given, so headless runs draw
// nothing but the frames whose screenshot is asked for. A window frame is
// recorded first and composed only where it differs from the one shown, so
// a still screen costs no compositing and no present.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OrderedRefSet.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeModule.h"

namespace engine {

class Camera;
class Component;
class ParticleSystem;
class RenderBackend;
class ScreenPass;
class SpriteRenderer;
namespace detail {
class DrawList;
}

class RenderModule : public RuntimeModule {
public:
    RenderModule();
    ~RenderModule() override;

    // The current runtime's module (created on first use).
    static RenderModule& Get();
    // Draws the current frame of the current runtime through a software
    // surface of the screen size and writes it as a PNG.
    static bool SaveScreenshot(const std::string& path);

    // The window mode hands over its window; null goes back to drawing nothing.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend* backend() const { return _backend.get(); }

    // The window mode's last frame, drawn at the screen's size like a headless
    // one, whatever the size of the window.
    void RequestScreenshot(const std::string& path);

    // Draws the current state of the scene into `target`.
    void DrawFrame(RenderBackend& target);
    int lastDrawCalls() const { return _lastDrawCalls; }

    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    const std::vector<Ref<Camera>>& Cameras();
    void AddWorldRenderer(Component* renderer);  // SpriteRenderer or ParticleSystem
    void RemoveWorldRenderer(Component* renderer);
    // Drawn over the world each frame, in the order added. A pass is a module
    // of the same runtime added after this one, so it lives as long.
    void AddScreenPass(ScreenPass* pass);
    // Drawn after every screen pass, whenever those joined (a developer overlay).
    void AddTopPass(ScreenPass* pass);

    void Render() override;
    void EndFrame() override;

private:
    // What the frame holds, recorded; the next frame redraws only where it differs.
    detail::DrawList Record(RenderBackend& target);

    std::unique_ptr<RenderBackend> _backend;
    std::unique_ptr<detail::DrawList> _shown;
    uint64_t _shownGeneration = 0;  // the frame buffer's, when _shown was drawn
    std::string _screenshotPath;
    std::vector<Ref<Camera>> _cameras;
    OrderedRefSet<Component> _world;
    std::vector<ScreenPass*> _screenPasses;
    std::vector<ScreenPass*> _topPasses;
    int _lastDrawCalls = 0;
};

}  // namespace engine
