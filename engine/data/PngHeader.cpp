/*
 * Judges from the first 24 bytes whether a file can be a picture. PngFileProblem turns away what
 * is not a regular file, reads the header and hands the count of bytes it got to PngHeaderProblem,
 * which does the judging.
 */
#include "engine/data/PngHeader.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {
constexpr size_t kHeaderBytes = 24;  // signature, IHDR length and tag, width, height
}

std::string PngHeaderProblem(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size is tested first, so the compares and the reads up to byte 23 stay inside `bytes`.
    if (size < kHeaderBytes || std::memcmp(bytes, kSignature, 8) != 0 ||
        std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return "not a PNG image";
    // PNG stores numbers high byte first: 00 00 04 38 reads as 1080.
    auto big = [&](size_t at) {
        return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
               uint32_t{bytes[at + 2]} << 8 | uint32_t{bytes[at + 3]};
    };
    width = big(16);
    height = big(20);
    if (width == 0 || height == 0) return "not a PNG image (it has no pixels)";
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        return std::to_string(width) + "x" + std::to_string(height) +
               " pixels; a picture may have at most " + std::to_string(kMaxPictureSide) +
               " on a side";
    return {};
}

std::string PngFileProblem(const std::string& fullPath) {
    std::error_code error;
    const auto status = std::filesystem::status(fullPath, error);
    if (error) return "cannot be read: " + error.message();
    if (!std::filesystem::is_regular_file(status)) return "cannot be read: not a regular file";
    std::ifstream in(fullPath, std::ios::binary);
    uint8_t header[kHeaderBytes] = {};
    in.read(reinterpret_cast<char*>(header), kHeaderBytes);
    // A file under 24 bytes ends in eof and goes on, to be refused by its count; a failed open has
    // no eof and stops here.
    if (!in && !in.eof()) return "cannot be read";
    uint32_t width = 0, height = 0;
    return PngHeaderProblem(header, static_cast<size_t>(in.gcount()), width, height);
}

}  // namespace engine
