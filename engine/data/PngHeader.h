// What a picture file must be before anything decodes it: a regular file that
// starts as a PNG and is no larger than the engine draws. Checked without a
// decoder, so content loading can refuse a broken picture where it is named.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// The longest side of a picture, in pixels; a larger one is refused unread.
inline constexpr uint32_t kMaxPictureSide = 8192;

// Why `bytes` cannot be a picture ("not a PNG image", or too large), or empty
// with its size in `width` and `height`.
std::string PngHeaderProblem(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height);
// The same for the file at `fullPath`, reading only its header; a folder, a
// pipe or a device is refused without being opened.
std::string PngFileProblem(const std::string& fullPath);

}  // namespace engine
