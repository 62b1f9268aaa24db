// The SDL side shared by the window and the headless surface: the renderer
// both draw with and the textures uploaded to it.
#pragma once

#include <SDL.h>

#include "engine/render/RenderBackend.h"
#include "engine/render/detail/TextureCache.h"

namespace engine::detail {

class SdlBackend : public RenderBackend {
public:
    ~SdlBackend() override;
    SDL_Renderer* Renderer() const { return _renderer; }
    TextureCache& Textures() { return _textures; }
    int Width() const override { return _width; }
    int Height() const override { return _height; }
    bool SavePng(const std::string& path) override;
    PixelImage Capture() override;
    // Starts a frame: clears to `r, g, b`.
    void Clear(uint8_t r, uint8_t g, uint8_t b);
    virtual void Present() {}

protected:
    void ResetRenderer(SDL_Renderer* renderer);
    // Reads the drawn pixels back; null with an error line.
    SDL_Surface* ReadPixels();

    SDL_Renderer* _renderer = nullptr;
    TextureCache _textures;
    int _width = 0;
    int _height = 0;
};

class HeadlessBackend : public SdlBackend {
public:
    ~HeadlessBackend() override;
    bool Init(int width, int height);
    Kind kind() const override { return Kind::Headless; }
    void Resize(int width, int height) override;
    bool SavePng(const std::string& path) override;

private:
    SDL_Surface* _surface = nullptr;
};

class WindowBackend : public SdlBackend {
public:
    ~WindowBackend() override;
    bool Init(const char* title, int windowWidth, int windowHeight, int screenWidth,
              int screenHeight);
    Kind kind() const override { return Kind::Window; }
    void Resize(int width, int height) override;
    void Present() override;
    SDL_Window* Window() const { return _window; }
    Uint32 WindowId() const { return SDL_GetWindowID(_window); }

private:
    SDL_Window* _window = nullptr;
};

}  // namespace engine::detail
