/*
 * Creates, swaps and tears down the SDL renderer behind a window or an off-screen surface, and
 * reads frames back. Each Init makes its target first, then a renderer for it, and installs that
 * through ResetRenderer, where the renderer and the texture cache change together. Teardown runs
 * the other way: renderer first, then the surface or window it draws to.
 */
#include "engine/render/detail/SdlBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

// A derived destructor has already cleared the renderer by now, so this second reset destroys
// nothing.
SdlBackend::~SdlBackend() {
    ResetRenderer(nullptr);
}

// The cache is reset while the old renderer still exists, because SDL frees a renderer's textures
// along with it. Takes ownership of the new renderer; passing the current one keeps it alive.
void SdlBackend::ResetRenderer(SDL_Renderer* renderer) {
    _textures.Reset(renderer);
    if (_renderer && _renderer != renderer) SDL_DestroyRenderer(_renderer);
    _renderer = renderer;
}

void SdlBackend::Clear(uint8_t r, uint8_t g, uint8_t b) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, r, g, b, 255);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// The caller owns the surface and must free it, as SavePng and Capture do.
SDL_Surface* SdlBackend::ReadPixels() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Debug::LogError(std::string("Cannot make a screenshot surface: ") + SDL_GetError());
        return nullptr;
    }
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) !=
        0) {
        Debug::LogError(std::string("Cannot read the frame back: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool SdlBackend::SavePng(const std::string& path) {
    SDL_Surface* s = ReadPixels();
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Debug::LogError("Cannot write screenshot " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

PixelImage SdlBackend::Capture() {
    PixelImage image;
    SDL_Surface* s = ReadPixels();
    if (!s) return image;
    image.width = s->w;
    image.height = s->h;
    image.pixels.resize(static_cast<size_t>(s->w) * s->h);
    // Copied row by row because a surface's pitch may be wider than its pixels, while the image is
    // packed at four bytes a pixel.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&image.pixels[static_cast<size_t>(y) * s->w],
                    static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return image;
}

// ---- headless -------------------------------------------------------------------

HeadlessBackend::~HeadlessBackend() {
    ResetRenderer(nullptr);
    if (_surface) SDL_FreeSurface(_surface);
}

// Can run again on a live backend: the old renderer goes before the surface it draws to. A size
// below 1 becomes 1.
bool HeadlessBackend::Init(int width, int height) {
    ResetRenderer(nullptr);
    if (_surface) SDL_FreeSurface(_surface);
    _width = std::max(1, width);
    _height = std::max(1, height);
    _surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) {
        Debug::LogError(std::string("Cannot make the off-screen surface: ") + SDL_GetError());
        return false;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(_surface);
    if (!r) {
        Debug::LogError(std::string("Cannot make the software renderer: ") + SDL_GetError());
        return false;
    }
    ResetRenderer(r);
    return true;
}

// A new size replaces both surface and renderer, so the old picture is lost. Painter copies the
// renderer pointer when built, so make a new one after a size change.
void HeadlessBackend::Resize(int width, int height) {
    if (width != _width || height != _height) Init(width, height);
}

// The software renderer draws into this surface, so it is written out without a read-back.
bool HeadlessBackend::SavePng(const std::string& path) {
    if (!_surface) return false;
    bool ok = IMG_SavePNG(_surface, path.c_str()) == 0;
    if (!ok) Debug::LogError("Cannot write screenshot " + path + ": " + IMG_GetError());
    return ok;
}

// ---- window ---------------------------------------------------------------------

WindowBackend::~WindowBackend() {
    ResetRenderer(nullptr);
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
    SDL_Renderer* r =
        SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to software rendering, without asking for vsync, when the accelerated renderer
    // can't be made.
    if (!r) r = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Debug::LogError(std::string("Cannot make a renderer for the window: ") + SDL_GetError());
        return false;
    }
    ResetRenderer(r);
    // Has to follow ResetRenderer, since it sets the logical size on the installed renderer.
    Resize(screenWidth, screenHeight);
    return true;
}

void WindowBackend::Resize(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    // The game draws at the screen size it sees; SDL scales that into the window
    // (letterboxed) and maps mouse coordinates back for us.
    SDL_RenderSetLogicalSize(_renderer, _width, _height);
}

void WindowBackend::Present() {
    SDL_RenderPresent(_renderer);
}

}  // namespace engine::detail

namespace engine {

// Null when Init fails; the half-built backend is cleaned up by its destructor.
std::unique_ptr<RenderBackend> RenderBackend::CreateHeadless(int width, int height) {
    auto backend = std::make_unique<detail::HeadlessBackend>();
    if (!backend->Init(width, height)) return nullptr;
    return backend;
}

}  // namespace engine
