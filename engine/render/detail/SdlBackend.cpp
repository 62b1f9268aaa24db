#include "engine/render/detail/SdlBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

void SdlBackend::Clear(uint8_t r, uint8_t g, uint8_t b) {
    _frame.Clear(static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b);
}

bool SdlBackend::SavePng(const std::string& path) {
    // The buffer is ARGB8888 already: SDL_image reads it in place.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(_frame.Pixels()), _frame.width(), _frame.height(), 32,
        _frame.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Debug::LogError("Cannot write screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Debug::LogError("Cannot write screenshot " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

PixelImage SdlBackend::Capture() {
    PixelImage image;
    image.width = _frame.width();
    image.height = _frame.height();
    const uint32_t* p = _frame.Pixels();
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = (p[i] & 0xFF00FF00u) | ((p[i] & 0xFFu) << 16) | ((p[i] >> 16) & 0xFFu);
    return image;
}

// ---- headless -------------------------------------------------------------------

bool HeadlessBackend::Init(int width, int height) {
    _frame.Resize(width, height);
    return true;
}

void HeadlessBackend::Resize(int width, int height) {
    if (width != this->width() || height != this->height()) _frame.Resize(width, height);
}

// ---- window ---------------------------------------------------------------------

WindowBackend::~WindowBackend() {
    if (_screen) SDL_DestroyTexture(_screen);
    if (_renderer) SDL_DestroyRenderer(_renderer);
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
    _renderer =
        SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        Debug::LogError(std::string("Cannot make a renderer for the window: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    _vsync =
        SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Resize(screenWidth, screenHeight);
    return _screen != nullptr;
}

void WindowBackend::Resize(int width, int height) {
    _frame.Resize(width, height);
    // The game draws at the screen size it sees; SDL scales that into the window
    // (letterboxed) and maps mouse coordinates back for us.
    SDL_RenderSetLogicalSize(_renderer, this->width(), this->height());
    if (_screen) SDL_DestroyTexture(_screen);
    _screen = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                this->width(), this->height());
    if (!_screen) {
        Debug::LogError(std::string("Cannot make the window's screen texture: ") + SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(_screen, SDL_BLENDMODE_NONE);
    // A chosen screen size larger than the window is shrunk smoothly, not by dropping pixels.
    SDL_SetTextureScaleMode(_screen, SDL_ScaleModeLinear);
}

void WindowBackend::Present() {
    if (!_screen) return;
    SDL_UpdateTexture(_screen, nullptr, _frame.Pixels(), width() * 4);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_RenderCopy(_renderer, _screen, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
}

}  // namespace engine::detail

namespace engine {

std::unique_ptr<RenderBackend> RenderBackend::CreateHeadless(int width, int height) {
    auto backend = std::make_unique<detail::HeadlessBackend>();
    if (!backend->Init(width, height)) return nullptr;
    return backend;
}

}  // namespace engine
