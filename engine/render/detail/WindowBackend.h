// The desktop window as a render target: frames are composed at the size of
// the window's drawable (the screen the game sees fitted into it, bars
// beside a frame of another shape) and shown by the presenter that suits
// the machine, so nothing is scaled after composing.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/render/detail/SdlBackend.h"
#include "engine/render/detail/WindowPresenter.h"

namespace engine::detail {

class WindowBackend : public SdlBackend {
public:
    ~WindowBackend() override;
    bool Init(const char* title, int windowWidth, int windowHeight, int screenWidth,
              int screenHeight);
    Kind kind() const override { return Kind::Window; }
    // The screen the game sees changed size.
    void Resize(int width, int height) override;
    // The window changed size: the frame is fitted again.
    void DrawableChanged();
    void Present(const std::vector<FrameBuffer::Box>& changed, bool whole) override;
    // A point in window coordinates (y down) in screen pixels (y down).
    Vector2 WindowToScreen(Vector2 point) const;
    // The other way: a point of the screen (y down) in window coordinates.
    Vector2 ScreenToWindow(Vector2 point) const;
    SDL_Window* window() const { return _window; }
    Uint32 WindowId() const { return SDL_GetWindowID(_window); }
    // Whether presenting waits for the display's refresh.
    bool presentWaitsForDisplay() const { return _presenter && _presenter->waitsForDisplay(); }
    // The window's size in pixels (more than its size in points on a high-DPI screen).
    SDL_Point drawableSize() const { return _presenter->drawableSize(); }
    // Where the frame sits in the drawable, in pixels.
    SDL_Rect placement() const { return {_at.x, _at.y, width(), height()}; }

private:
    void Fit();

    SDL_Window* _window = nullptr;
    std::unique_ptr<WindowPresenter> _presenter;
    SDL_Point _at{0, 0};
    bool _wholeNext = true;
};

}  // namespace engine::detail
