#include "engine/render/detail/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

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
    Resize(width, height);
    return true;
}

void HeadlessBackend::Resize(int width, int height) {
    _screenWidth = std::max(1, width);
    _screenHeight = std::max(1, height);
    if (_screenWidth != this->width() || _screenHeight != this->height())
        _frame.Resize(_screenWidth, _screenHeight);
}

}  // namespace engine::detail

namespace engine {

std::unique_ptr<RenderBackend> RenderBackend::CreateHeadless(int width, int height) {
    auto backend = std::make_unique<detail::HeadlessBackend>();
    if (!backend->Init(width, height)) return nullptr;
    return backend;
}

}  // namespace engine
