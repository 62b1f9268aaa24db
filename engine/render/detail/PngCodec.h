// PNG pictures decoded from and encoded to memory. The desktop build uses
// libpng's simplified interface, which keeps its warnings and errors in the
// image it reports on: nothing reaches the console without the file's name. The
// browser build has SDL_image's built-in reader and writer instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine::detail {

// The pixels of the PNG in `bytes`; false with `problem` ("cannot be decoded: ...").
bool DecodePng(const std::vector<uint8_t>& bytes, PixelImage& out, std::string& problem);

// Pixel order of an image to encode: PixelImage's 0xAABBGGRR, or a frame buffer's 0xAARRGGBB.
enum class PixelOrder { Rgba, Bgra };

// Encodes `width` x `height` pixels, rows top first, and writes the file; false with
// `problem` set when the encoding or any step of the write fails (a full disk too).
bool WritePng(const uint32_t* pixels, int width, int height, PixelOrder order,
              const std::string& file, std::string& problem);

}  // namespace engine::detail
