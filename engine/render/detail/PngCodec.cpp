/*
 * Converts between PNG bytes in memory and packed 32-bit pixels, with one DecodePng and WritePng
 * pair for the desktop and another for Emscripten. Either writer first encodes the whole picture
 * into a byte vector and hands it to WriteFileBytes only after the encoder has succeeded, so a
 * failed encoding leaves the file untouched. Failures return false with the library's own message
 * in `problem`, and logging is left to the caller.
 */
#include "engine/render/detail/PngCodec.h"

#include "engine/core/FileBytes.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#else
#include <png.h>
#endif

namespace engine::detail {

#ifndef __EMSCRIPTEN__

// Decodes into a local image that is moved to `out` as the last step, so a failure leaves `out` as
// it was.
bool DecodePng(const std::vector<uint8_t>& bytes, PixelImage& out, std::string& problem) {
    png_image image{};
    // libpng refuses an image whose version is not set, and expects the other fields zeroed, hence
    // the `{}` above.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        problem = std::string("cannot be decoded: ") + image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGBA;  // byte order R, G, B, A: PixelImage's
    PixelImage decoded;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    // Widening to size_t before multiplying keeps the product out of 32-bit arithmetic. The row
    // stride of 0 passed below means packed rows, top first, which fits this size exactly.
    decoded.pixels.resize(static_cast<size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr)) {
        problem = std::string("cannot be decoded: ") + image.message;
        png_image_free(&image);
        return false;
    }
    out = std::move(decoded);
    return true;
}

bool WritePng(const uint32_t* pixels, int width, int height, PixelOrder order,
              const std::string& file, std::string& problem) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    // The format names bytes in memory order: on a little-endian machine 0xFF112233 lies as 33 22
    // 11 FF, which is B, G, R, A.
    image.format = order == PixelOrder::Rgba ? PNG_FORMAT_RGBA : PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes into a buffer of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr)) {
        problem = std::string("cannot be encoded: ") + image.message;
        return false;
    }
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, nullptr)) {
        problem = std::string("cannot be encoded: ") + image.message;
        return false;
    }
    // The second call stored the number of bytes it wrote in `size`, so that count is used and not
    // the vector's length.
    return WriteFileBytes(file, bytes.data(), size, &problem);
}

#else

bool DecodePng(const std::vector<uint8_t>& bytes, PixelImage& out, std::string& problem) {
    // The closing 1 makes SDL_image close the memory stream, whether or not the picture loads. The
    // stream only points into `bytes`, which outlives it here.
    SDL_Surface* loaded =
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!loaded) {
        problem = std::string("cannot be decoded: ") + IMG_GetError();
        return false;
    }
    // RGBA32 means the byte order R, G, B, A on any machine, whatever layout the loader chose. The
    // loaded surface is freed before the result is checked, so both outcomes release it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        problem = std::string("cannot be converted: ") + SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied singly because a surface's pitch may exceed width * 4, while `out` holds its
    // rows without padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            &out.pixels[static_cast<size_t>(y) * rgba->w],
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

namespace {
// An SDL stream that grows a byte vector, so the file is written in one checked go.
size_t AppendBytes(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    // WritePng put the address of its byte vector in data1, so the vector must live until the
    // stream is closed.
    auto* bytes = static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1);
    const auto* from = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size * count);
    // SDL counts objects here, not bytes; returning the full count reports a complete write.
    return count;
}
// A negative size tells SDL that the length is unknown.
Sint64 SinkSize(SDL_RWops*) {
    return -1;
}
Sint64 SinkSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    // Only "where am I" is answered: the end, where every write lands.
    auto* bytes = static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1);
    // With 300 bytes written, offset 0 from RW_SEEK_CUR or RW_SEEK_END gives 300, while a seek to
    // byte 8 gives -1, since written bytes cannot be revisited.
    return offset == 0 && whence != RW_SEEK_SET ? static_cast<Sint64>(bytes->size()) : -1;
}
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
// Frees the stream record alone: the vector belongs to WritePng, which still reads it after the
// close.
int CloseSink(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}
}  // namespace

bool WritePng(const uint32_t* pixels, int width, int height, PixelOrder order,
              const std::string& file, std::string& problem) {
    // The surface borrows the caller's pixels, with rows width * 4 bytes apart, and freeing it
    // leaves them alone. The const_cast is there because SDL takes a non-const pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(pixels), width, height, 32, width * 4,
        order == PixelOrder::Rgba ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        problem = std::string("cannot be encoded: ") + SDL_GetError();
        return false;
    }
    std::vector<uint8_t> bytes;
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink) {
        SDL_FreeSurface(s);
        problem = "cannot be encoded: out of memory";
        return false;
    }
    sink->size = &SinkSize;
    sink->seek = &SinkSeek;
    sink->read = &SinkRead;
    sink->type = SDL_RWOPS_UNKNOWN;
    sink->hidden.unknown.data1 = &bytes;
    sink->write = &AppendBytes;
    sink->close = &CloseSink;
    // The closing 1 has SDL_image close the sink through CloseSink, so it is not freed again here;
    // the surface remains ours to free.
    const bool encoded = IMG_SavePNG_RW(s, sink, 1) == 0;
    SDL_FreeSurface(s);
    if (!encoded) {
        problem = std::string("cannot be encoded: ") + IMG_GetError();
        return false;
    }
    return WriteFileBytes(file, bytes.data(), bytes.size(), &problem);
}

#endif

}  // namespace engine::detail
