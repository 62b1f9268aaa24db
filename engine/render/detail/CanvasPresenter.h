// How a composed frame reaches the page in the browser build: the canvas
// is sized in device pixels by the page, and each changed part of the frame
// is put into its 2D context straight from a view on the WebAssembly memory.
// Going through SDL's renderer there means WebGL on a software rasteriser,
// which missed frames at a phone's pixel count.
#pragma once

#ifdef __EMSCRIPTEN__

#include <cstdint>
#include <vector>

#include "engine/render/detail/WindowPresenter.h"

namespace engine::detail {

class CanvasPresenter : public WindowPresenter {
public:
    SDL_Point drawableSize() const override;
    bool Resize(int width, int height) override;
    void Present(const FrameBuffer& frame, SDL_Point at,
                 const std::vector<FrameBuffer::Box>& changed, bool whole) override;
    // The browser shows what was put at its next animation frame.
    bool waitsForDisplay() const override { return true; }
    std::string description() const override { return "the page's canvas (putImageData)"; }

private:
    void Convert(const FrameBuffer& frame, const FrameBuffer::Box& box);

    int _width = 0;
    int _height = 0;
    // The frame in the canvas's byte order (R, G, B, A), as the page reads it.
    std::vector<uint32_t> _rgba;
};

}  // namespace engine::detail

#endif
