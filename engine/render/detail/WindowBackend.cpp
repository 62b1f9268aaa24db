/*
 * Fits the game's screen into the window's drawable and passes finished frames to a presenter.
 * Fit() settles the frame's size and its offset `_at`, resizes the frame buffer and the presenter
 * together, and asks for a full repaint, which the next Present carries out. The two point
 * conversions use that same offset and scale, so they match what was last fitted. Init must have
 * succeeded before the other calls, since they use the presenter unchecked.
 */
#include "engine/render/detail/WindowBackend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

WindowBackend::~WindowBackend() {
    // The presenter goes first because it draws through the window, and its renderer or surface
    // must not outlive it.
    _presenter.reset();
    if (_window) SDL_DestroyWindow(_window);
}

bool WindowBackend::Init(const char* title, int windowWidth, int windowHeight, int screenWidth,
                         int screenHeight) {
    _window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                               windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        Debug::LogError(std::string("Cannot open the window: ") + SDL_GetError());
        return false;
    }
    _presenter = WindowPresenter::Create(_window);
    if (!_presenter) return false;
    Debug::Log("Frames are shown through " + _presenter->description());
    Resize(screenWidth, screenHeight);
    return width() > 0;
}

void WindowBackend::Resize(int width, int height) {
    _screenWidth = std::max(1, width);
    _screenHeight = std::max(1, height);
    Fit();
}

void WindowBackend::DrawableChanged() {
    Fit();
}

void WindowBackend::Fit() {
    SDL_Point drawable = _presenter->drawableSize();
    drawable.x = std::max(1, drawable.x);
    drawable.y = std::max(1, drawable.y);
    // The smaller ratio lets both sides fit. A 1280 x 720 screen in a 1920 x 1200 drawable gives k
    // = min(1.5, 1.67) = 1.5, a frame of 1920 x 1080 and `_at` = (0, 60), leaving bars of 60 rows
    // above and below.
    float k = std::min(static_cast<float>(drawable.x) / _screenWidth,
                       static_cast<float>(drawable.y) / _screenHeight);
    int w = std::clamp(static_cast<int>(std::lround(_screenWidth * k)), 1, drawable.x);
    int h = std::clamp(static_cast<int>(std::lround(_screenHeight * k)), 1, drawable.y);
    _at = {(drawable.x - w) / 2, (drawable.y - h) / 2};
    if (w != this->width() || h != this->height()) {
        _frame.Resize(w, h);
        _presenter->Resize(w, h);
    }
    // Set even when the size stayed the same: the frame may have moved within the drawable, and
    // the bars must be painted again.
    _wholeNext = true;
}

void WindowBackend::Present(const std::vector<FrameBuffer::Box>& changed, bool whole) {
    // With nothing new to show, the picture already in the window stays and the presenter is not
    // called.
    if (changed.empty() && !whole && !_wholeNext) return;
    _presenter->Present(_frame, _at, changed, whole || _wholeNext);
    _wholeNext = false;
}

Vector2 WindowBackend::WindowToScreen(Vector2 point) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_Point drawable = _presenter->drawableSize();
    // Window coordinates are points; the drawable may have more pixels (high DPI).
    float px = point.x * drawable.x / std::max(1, ww) - _at.x;
    float py = point.y * drawable.y / std::max(1, wh) - _at.y;
    // Points over the bars are not clamped: they come out below 0 or beyond the screen's size.
    Vector2 s = scale();
    return {px / s.x, py / s.y};
}

Vector2 WindowBackend::ScreenToWindow(Vector2 point) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_Point drawable = _presenter->drawableSize();
    Vector2 s = scale();
    // WindowToScreen's steps in reverse: scale to frame pixels, add the offset, then turn drawable
    // pixels into window points.
    float px = point.x * s.x + _at.x;
    float py = point.y * s.y + _at.y;
    return {px * ww / std::max(1, drawable.x), py * wh / std::max(1, drawable.y)};
}

}  // namespace engine::detail
