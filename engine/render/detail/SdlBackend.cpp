/*
 * Reads the composed frame back, as a PNG file or as a PixelImage, and implements the headless
 * backend, whose frame has exactly the screen's size. Both ways of reading take the shared frame
 * buffer as it stands, at the frame's size and not the screen's.
 */
#include "engine/render/detail/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"
#include "engine/render/detail/PngCodec.h"

namespace engine::detail {

bool SdlBackend::SavePng(const std::string& path) {
    // The buffer is ARGB8888 already: the encoder reads it in place.
    std::string problem;
    if (WritePng(_frame.Pixels(), _frame.width(), _frame.height(), PixelOrder::Bgra, path, problem))
        return true;
    Debug::LogError("Cannot write screenshot " + PrintablePath(path) + ": " + problem);
    return false;
}

PixelImage SdlBackend::Capture() {
    PixelImage image;
    image.width = _frame.width();
    image.height = _frame.height();
    const uint32_t* p = _frame.Pixels();
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    // Swaps red and blue and keeps alpha and green in place: 0xFF112233 becomes 0xFF332211.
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
    // At least 1 each way, because scale() divides by these.
    _screenWidth = std::max(1, width);
    _screenHeight = std::max(1, height);
    // width() and height() are the frame's present size, so a call with the same size leaves the
    // buffer alone.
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
