/*
 * Puts finished frames into an SDL window, either by copying rows into the window's surface on the
 * CPU or by uploading them to a streaming texture that a renderer draws. On the desktop,
 * WindowPresenter::Create weighs an SDL hint, the presence of a GPU device and the GL renderer's
 * name to choose between them; the browser build gets a CanvasPresenter. Both desktop presenters
 * take changed boxes in frame pixels and shift them by the frame's offset in the drawable. A full
 * present is needed after a resize, because partial ones rely on what was shown or uploaded
 * before.
 */
#include "engine/render/detail/WindowPresenter.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/detail/CanvasPresenter.h"

namespace engine::detail {

#ifndef __EMSCRIPTEN__
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without the GL headers

// The part of `box` (frame pixels) that lands on a drawable of `w` x `h` at `at`.
SDL_Rect OnDrawable(const FrameBuffer::Box& box, SDL_Point at, int w, int h) {
    // Clips on all four sides: a box at x 1900, 100 wide, on a 1920-wide drawable with no offset
    // keeps 20 columns. A box wholly outside gets a width or height of 0, which Present uses to
    // drop it.
    int x0 = std::max(box.x + at.x, 0), y0 = std::max(box.y + at.y, 0);
    int x1 = std::min(box.x + box.width + at.x, w), y1 = std::min(box.y + box.height + at.y, h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Copies the changed parts of the frame into SDL's window surface and pushes just those rectangles
// to the window. Pixels outside them, the bars included, remain from earlier presents. The window
// is borrowed, not owned.
class SurfacePresenter final : public WindowPresenter {
public:
    explicit SurfacePresenter(SDL_Window* window) : _window(window) {}

    bool Init() {
        // Without this SDL itself would put a GL texture behind the surface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Asking for the surface now shows whether this way works at all before the presenter is
        // handed out.
        if (SDL_GetWindowSurface(_window)) return true;
        Debug::LogError(std::string("Cannot draw into the window's surface: ") + SDL_GetError());
        return false;
    }

    SDL_Point drawableSize() const override {
        SDL_Point p{0, 0};
        SDL_GetWindowSizeInPixels(_window, &p.x, &p.y);
        return p;
    }

    // Nothing to do, as no buffer of the frame's size is kept and Present asks for the surface
    // anew.
    bool Resize(int, int) override { return true; }

    void Present(const FrameBuffer& frame, SDL_Point at,
                 const std::vector<FrameBuffer::Box>& changed, bool whole) override {
        // Fetched on each present because SDL replaces the surface when the window changes size,
        // and an older pointer would be invalid.
        SDL_Surface* s = SDL_GetWindowSurface(_window);
        if (!s) {
            // Logs once per loss instead of once per frame; the flag is cleared as soon as a
            // surface is available again.
            if (!_failed)
                Debug::LogError(std::string("The window lost its surface: ") + SDL_GetError());
            _failed = true;
            return;
        }
        _failed = false;
        std::vector<SDL_Rect> rects;
        if (whole) {
            // The bars beside a frame of another shape than the window.
            SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
            rects.push_back(OnDrawable({0, 0, frame.width(), frame.height()}, at, s->w, s->h));
        } else {
            for (const FrameBuffer::Box& b : changed)
                rects.push_back(OnDrawable(b, at, s->w, s->h));
        }
        std::erase_if(rects, [](const SDL_Rect& r) { return r.w == 0 || r.h == 0; });
        Copy(frame, at, s, rects);
        // Widened so that the bars reach the window too. This must follow Copy, which reads the
        // frame at each rectangle and would run outside it with the whole surface.
        if (whole) rects.assign(1, SDL_Rect{0, 0, s->w, s->h});
        if (!rects.empty())
            SDL_UpdateWindowSurfaceRects(_window, rects.data(), static_cast<int>(rects.size()));
    }

    std::string description() const override { return "the window's surface"; }

private:
    // Only the colour masks are compared: the top byte may be alpha or unused, and the copy
    // carries it along either way.
    static bool SameLayout(const SDL_PixelFormat& f) {
        return f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000u && f.Gmask == 0x0000FF00u &&
               f.Bmask == 0x000000FFu;
    }

    // The frame's rows as they are where the surface is XRGB8888 (X servers'
    // usual depth-24 layout); SDL's converting blit elsewhere.
    static void Copy(const FrameBuffer& frame, SDL_Point at, SDL_Surface* s,
                     const std::vector<SDL_Rect>& rects) {
        if (rects.empty()) return;
        if (!SameLayout(*s->format)) {
            // Wraps the frame's pixels without copying them, so SDL can convert from them; freeing
            // the wrapper leaves the frame intact.
            SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<uint32_t*>(frame.Pixels()), frame.width(), frame.height(), 32,
                frame.width() * 4, SDL_PIXELFORMAT_ARGB8888);
            if (!source) return;
            // Taken by value because SDL_BlitSurface writes the clipped rectangle back into `r`.
            for (SDL_Rect r : rects) {
                SDL_Rect from{r.x - at.x, r.y - at.y, r.w, r.h};
                SDL_BlitSurface(source, &from, s, &r);
            }
            SDL_FreeSurface(source);
            return;
        }
        if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
        // The rectangles are in surface pixels, so subtracting `at` leads back to the frame: with
        // `at` = (0, 60), surface row 100 comes from frame row 40. Source rows are frame.width()
        // pixels apart, destination rows s->pitch bytes.
        for (const SDL_Rect& r : rects)
            for (int y = r.y; y < r.y + r.h; ++y)
                std::memcpy(
                    static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch +
                        static_cast<size_t>(r.x) * 4,
                    frame.Pixels() + static_cast<size_t>(y - at.y) * frame.width() + (r.x - at.x),
                    static_cast<size_t>(r.w) * 4);
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    }

    SDL_Window* _window;
    bool _failed = false;
};

// Keeps a texture of the frame's size up to date and draws it through an SDL renderer, which this
// class owns and destroys. Resize must succeed before Present shows anything.
class TexturePresenter final : public WindowPresenter {
public:
    TexturePresenter(SDL_Renderer* renderer, std::string name)
        : _renderer(renderer), _name(std::move(name)) {
        SDL_RendererInfo info;
        // Asks the renderer what it really has, since the refresh wait requested at creation may
        // not have been granted.
        _vsync = SDL_GetRendererInfo(_renderer, &info) == 0 &&
                 (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    ~TexturePresenter() override {
        // The texture goes before its renderer, because destroying a renderer also frees the
        // textures made from it.
        if (_texture) SDL_DestroyTexture(_texture);
        SDL_DestroyRenderer(_renderer);
    }

    SDL_Point drawableSize() const override {
        SDL_Point p{0, 0};
        SDL_GetRendererOutputSize(_renderer, &p.x, &p.y);
        return p;
    }

    bool Resize(int width, int height) override {
        // The old texture is gone even if making the new one fails; `_texture` is then null and
        // Present does nothing. A new texture starts without the frame's pixels, so the next
        // present must be a whole one.
        if (_texture) SDL_DestroyTexture(_texture);
        _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!_texture) {
            Debug::LogError(std::string("Cannot make the window's screen texture: ") +
                            SDL_GetError());
            return false;
        }
        // The frame replaces what lies beneath it, so its alpha is not blended with the black of
        // the clear.
        SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_NONE);
        return true;
    }

    void Present(const FrameBuffer& frame, SDL_Point at,
                 const std::vector<FrameBuffer::Box>& changed, bool whole) override {
        if (!_texture) return;
        const std::vector<FrameBuffer::Box> all{{0, 0, frame.width(), frame.height()}};
        // Boxes not listed keep their earlier upload in the texture. The source starts at the
        // box's first pixel, with whole frame rows as pitch: a box at (10, 2) in a frame 100 wide
        // starts at pixel 210.
        for (const FrameBuffer::Box& b : whole ? all : changed) {
            SDL_Rect r{b.x, b.y, b.width, b.height};
            SDL_UpdateTexture(_texture, &r,
                              frame.Pixels() + static_cast<size_t>(b.y) * frame.width() + b.x,
                              frame.width() * 4);
        }
        // The back buffer holds nothing after a present, so the whole frame goes every time.
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        SDL_Rect to{at.x, at.y, frame.width(), frame.height()};
        SDL_RenderCopy(_renderer, _texture, nullptr, &to);
        SDL_RenderPresent(_renderer);
    }

    bool waitsForDisplay() const override { return _vsync; }
    std::string description() const override { return "a texture on " + _name; }
    SDL_Renderer* renderer() const override { return _renderer; }

private:
    SDL_Renderer* _renderer;
    SDL_Texture* _texture = nullptr;
    std::string _name;
    bool _vsync = false;
};

// Without a GPU device node nothing but a software rasteriser can draw.
bool HasGpuDevice() {
#if defined(__linux__)
    std::error_code error;
    // With an error_code, a missing directory gives an empty range instead of an exception, and
    // the answer is then false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
#else
    return true;
#endif
}

// The GL renderer's own name ("llvmpipe (LLVM 15.0.6, 256 bits)"); empty when it is not GL.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return {};
    std::string driver = info.name;
    // Matches SDL's drivers by part of the name, so both "opengl" and "opengles2" count as GL.
    if (driver.find("opengl") == std::string::npos) return {};
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time, so nothing links against GL. The renderer's context must be current
    // for the call to answer.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Tries a renderer first unless the hint or a missing GPU device rules it out, and falls back to
// the window's surface when none suits. Null means that the surface failed as well, which Init has
// logged.
std::unique_ptr<WindowPresenter> CreateForDesktop(SDL_Window* window) {
    enum class Choice { Measure, Surface, Texture } choice = Choice::Measure;
    // "0", "false" and "software" force the surface, while a value such as "1" asks for a texture
    // even on software GL. The hint is read before SurfacePresenter::Init sets it to "0" itself.
    if (const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)) {
        std::string h = hint;
        choice = h == "0" || h == "false" || h == "software" ? Choice::Surface : Choice::Texture;
    }
    if (choice == Choice::Measure && !HasGpuDevice()) choice = Choice::Surface;
    if (choice != Choice::Surface) {
        SDL_Renderer* renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        SDL_RendererInfo info;
        if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
            std::string(info.name) != "software") {
            std::string gl = GlRendererName(renderer);
            // When measuring, a GL renderer that draws in software is turned down, as the surface
            // then spares a detour. A renderer that is not GL has an empty name here, passes the
            // test and is described by SDL's driver name.
            if (choice == Choice::Texture || !WindowPresenter::IsSoftwareGl(gl))
                return std::make_unique<TexturePresenter>(renderer, gl.empty() ? info.name : gl);
        }
        // The rejected renderer must go before the surface is requested, because SDL does not
        // allow both on one window.
        if (renderer) SDL_DestroyRenderer(renderer);
    }
    auto surface = std::make_unique<SurfacePresenter>(window);
    if (!surface->Init()) return nullptr;
    return surface;
}

}  // namespace
#endif

// Searches for part of the name, case-sensitively: "llvmpipe (LLVM 15.0.6, 256 bits)" counts as
// software, and an empty name does not.
bool WindowPresenter::IsSoftwareGl(const std::string& glRenderer) {
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (glRenderer.find(software) != std::string::npos) return true;
    return false;
}

std::unique_ptr<WindowPresenter> WindowPresenter::Create(SDL_Window* window) {
#ifdef __EMSCRIPTEN__
    (void)window;
    return std::make_unique<CanvasPresenter>();
#else
    return CreateForDesktop(window);
#endif
}

}  // namespace engine::detail
