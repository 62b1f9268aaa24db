#include "engine/render/detail/CanvasPresenter.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace engine::detail {

namespace {

// The page keeps one ImageData over our buffer and makes it again only when
// the buffer moves or the memory grows (a grown memory detaches old views).
// clang-format off
EM_JS(void, dunmere_put_frame,
      (const void* pixels, int width, int height, int atX, int atY, int x, int y, int w, int h), {
    const canvas = Module["canvas"];
    if (!canvas) return;
    let cache = Module["dunmereFrame"];
    if (!cache || cache.pixels !== pixels || cache.width !== width || cache.height !== height ||
        cache.buffer !== HEAPU8.buffer) {
        const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
        cache = {pixels : pixels, width : width, height : height, buffer : HEAPU8.buffer,
                 image : new ImageData(bytes, width, height),
                 context : canvas.getContext("2d", {alpha : false})};
        Module["dunmereFrame"] = cache;
    }
    cache.context.putImageData(cache.image, atX, atY, x, y, w, h);
});
// clang-format on

// ARGB in a little-endian word is B, G, R, A in memory; the canvas wants R, G, B, A.
inline uint32_t ToCanvas(uint32_t argb) {
    return 0xFF000000u | ((argb & 0xFFu) << 16) | (argb & 0xFF00u) | ((argb >> 16) & 0xFFu);
}

}  // namespace

SDL_Point CanvasPresenter::drawableSize() const {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    return {w, h};
}

bool CanvasPresenter::Resize(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    _rgba.assign(static_cast<size_t>(_width) * _height, 0xFF000000u);
    return true;
}

void CanvasPresenter::Convert(const FrameBuffer& frame, const FrameBuffer::Box& box) {
    const uint32_t* from = frame.Pixels();
    for (int y = box.y; y < box.y + box.height; ++y) {
        const size_t row = static_cast<size_t>(y) * _width;
        for (int x = box.x; x < box.x + box.width; ++x) _rgba[row + x] = ToCanvas(from[row + x]);
    }
}

void CanvasPresenter::Present(const FrameBuffer& frame, SDL_Point at,
                              const std::vector<FrameBuffer::Box>& changed, bool whole) {
    if (frame.width() != _width || frame.height() != _height) Resize(frame.width(), frame.height());
    const FrameBuffer::Box all{0, 0, _width, _height};
    if (whole) {
        // The bars beside a frame of another shape stay black.
        EM_ASM({
            const canvas = Module["canvas"];
            if (canvas)
                canvas.getContext("2d", {alpha : false})
                    .fillRect(0, 0, canvas.width, canvas.height);
        });
    }
    for (const FrameBuffer::Box& part : whole ? std::vector<FrameBuffer::Box>{all} : changed) {
        const FrameBuffer::Box box = FrameBuffer::Intersect(part, all);
        if (box.width <= 0 || box.height <= 0) continue;
        Convert(frame, box);
        dunmere_put_frame(_rgba.data(), _width, _height, at.x, at.y, box.x, box.y, box.width,
                          box.height);
    }
}

}  // namespace engine::detail

#endif
