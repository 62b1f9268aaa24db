// How a composed frame reaches the window. Where the only renderer is a
// software one (no GPU; Mesa's llvmpipe counts), the frame's pixels are
// copied straight into the window's surface, shared memory with the X
// server; going through GL there costs more than composing the frame. Where
// a GPU renders, the frame goes up as a streaming texture and the GPU shows it.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/detail/FrameBuffer.h"

namespace engine::detail {

class WindowPresenter {
public:
    virtual ~WindowPresenter() = default;

    // The presenter that suits the window's renderers; null with an error line
    // when neither way works. SDL's SDL_FRAMEBUFFER_ACCELERATION hint, when set,
    // chooses instead: "0" the surface, "1" or a driver name the texture.
    static std::unique_ptr<WindowPresenter> Create(SDL_Window* window);
    // Whether a GL renderer of this name is a software rasteriser.
    static bool IsSoftwareGl(const std::string& glRenderer);

    // The window's size in pixels, which frames are fitted into.
    virtual SDL_Point drawableSize() const = 0;
    // The frame is `width` x `height` pixels from now on.
    virtual bool Resize(int width, int height) = 0;
    // Shows `frame` with its top-left at `at` in the drawable; only `changed`
    // (frame pixels) differs from the last frame shown, unless the whole
    // frame is new.
    virtual void Present(const FrameBuffer& frame, SDL_Point at,
                         const std::vector<FrameBuffer::Box>& changed, bool whole) = 0;
    // Whether showing a frame waits for the display's refresh.
    virtual bool waitsForDisplay() const { return false; }
    // For the log: which way frames go.
    virtual std::string description() const = 0;
    // The renderer behind the texture path; null on the surface.
    virtual SDL_Renderer* renderer() const { return nullptr; }
};

}  // namespace engine::detail
