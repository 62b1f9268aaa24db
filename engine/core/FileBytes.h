// Reads a whole file into memory in one go: fonts and sounds are megabytes,
// and a byte-by-byte stream read of them stalls the first frame that needs
// them (by seconds in a debug build). Files come from outside the program, so
// the size is capped and anything but a regular file is refused. Writes a whole
// file the same way, with every failure seen, the last flush and close too.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

// False when the file cannot be opened or read, is not a regular file, or
// holds more than `maxBytes`; `out` is then empty and `failure` says why.
template <class Byte>
bool ReadFileBytes(const std::string& path, std::vector<Byte>& out, size_t maxBytes,
                   std::string* failure = nullptr) {
    static_assert(sizeof(Byte) == 1, "bytes only");
    out.clear();
    auto fail = [&](std::string why) {
        if (failure) *failure = std::move(why);
        out.clear();
        return false;
    };
    // A folder opens as a stream too, and reports a size near 2^63.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) return fail(error.message());
    if (!std::filesystem::is_regular_file(status)) return fail("not a regular file");
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return fail(error.message());
    if (size > maxBytes)
        return fail("the file holds " + std::to_string(size) + " bytes, more than the " +
                    std::to_string(maxBytes) + " allowed");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be opened");
    out.resize(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)))
        return fail("cannot be read");
    return true;
}

// Writes `size` bytes to `path`, replacing it; false with `failure` set when any
// step fails, the final flush and close included (a full disk is seen there).
inline bool WriteFileBytes(const std::string& path, const void* data, size_t size,
                           std::string* failure = nullptr) {
    auto fail = [&](const char* step, int error) {
        if (failure) *failure = std::string(step) + ": " + std::strerror(error);
        return false;
    };
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return fail("cannot be opened", errno);
    int error = 0;
    if (size > 0 && std::fwrite(data, 1, size, file) != size) error = errno;
    if (!error && std::fflush(file) != 0) error = errno;
    const bool closed = std::fclose(file) == 0;
    if (error) return fail("cannot be written", error);
    if (!closed) return fail("cannot be written", errno);
    return true;
}

}  // namespace engine
