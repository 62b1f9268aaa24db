// The drawing side shared by the window and the headless surface: the frame
// buffer both composite into and the textures they draw from. Headless
// screenshots save the buffer as it is; the window uploads it as one
// streaming texture a frame.
#pragma once

#include <SDL.h>

#include "engine/render/RenderBackend.h"
#include "engine/render/detail/FrameBuffer.h"
#include "engine/render/detail/TextureCache.h"

namespace engine::detail {

class SdlBackend : public RenderBackend {
public:
    FrameBuffer& frame() { return _frame; }
    TextureCache& textures() { return _textures; }
    int width() const override { return _frame.width(); }
    int height() const override { return _frame.height(); }
    bool SavePng(const std::string& path) override;
    PixelImage Capture() override;
    // Starts a frame: clears to `r, g, b`.
    void Clear(uint8_t r, uint8_t g, uint8_t b);
    virtual void Present() {}

protected:
    FrameBuffer _frame;
    TextureCache _textures;
};

class HeadlessBackend : public SdlBackend {
public:
    bool Init(int width, int height);
    Kind kind() const override { return Kind::Headless; }
    void Resize(int width, int height) override;
};

class WindowBackend : public SdlBackend {
public:
    ~WindowBackend() override;
    bool Init(const char* title, int windowWidth, int windowHeight, int screenWidth,
              int screenHeight);
    Kind kind() const override { return Kind::Window; }
    void Resize(int width, int height) override;
    void Present() override;
    SDL_Window* window() const { return _window; }
    SDL_Renderer* renderer() const { return _renderer; }
    Uint32 WindowId() const { return SDL_GetWindowID(_window); }
    // Whether presenting waits for the display's refresh.
    bool presentWaitsForDisplay() const { return _vsync; }

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _screen = nullptr;  // the frame buffer's copy on the graphics side
    bool _vsync = false;
};

}  // namespace engine::detail
