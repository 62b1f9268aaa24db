// Where frames are drawn: a desktop window or an off-screen software surface.
// Both draw with the same code, so a headless screenshot shows what the
// window shows.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

class RenderBackend {
public:
    enum class Kind { Window, Headless };

    virtual ~RenderBackend() = default;
    virtual Kind kind() const = 0;
    // The size frames are drawn at, in pixels: the screen's size headless, the
    // screen fitted into the window's drawable in a window.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The screen the game sees is now `width` x `height`.
    virtual void Resize(int width, int height) = 0;
    // Writes the last drawn frame as a PNG; false with an error line on failure.
    virtual bool SavePng(const std::string& path) = 0;
    // The last drawn frame's pixels; empty when they cannot be read back.
    virtual PixelImage Capture() = 0;

    // An off-screen frame of the given size, drawn in memory.
    static std::unique_ptr<RenderBackend> CreateHeadless(int width, int height);
};

}  // namespace engine
