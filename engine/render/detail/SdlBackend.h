// The drawing side shared by the window and the headless surface: the frame
// buffer both composite into and the textures they draw from. Headless
// screenshots save the buffer as it is at the screen's size; the window
// composes at its own size and shows the buffer (WindowBackend).
#pragma once

#include <vector>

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
    // The screen the game sees; the frame is drawn at its size times the scale.
    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }
    // Frame pixels per screen pixel, across and up.
    Vector2 scale() const {
        return {static_cast<float>(width()) / _screenWidth,
                static_cast<float>(height()) / _screenHeight};
    }
    bool SavePng(const std::string& path) override;
    PixelImage Capture() override;
    // Shows the frame; only `changed` (frame pixels) differs from the last one
    // shown, unless the whole frame is new.
    virtual void Present(const std::vector<FrameBuffer::Box>& /*changed*/, bool /*whole*/) {}

protected:
    FrameBuffer _frame;
    TextureCache _textures;
    int _screenWidth = 1;
    int _screenHeight = 1;
};

class HeadlessBackend : public SdlBackend {
public:
    bool Init(int width, int height);
    Kind kind() const override { return Kind::Headless; }
    void Resize(int width, int height) override;
};

}  // namespace engine::detail
