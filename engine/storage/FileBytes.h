// Reads a whole file into memory in one go: fonts and sounds are megabytes,
// and a byte-by-byte stream read of them stalls the first frame that needs
// them (by seconds in a debug build).
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace engine {

// False when the file cannot be opened or read; `out` is then empty.
template <class Byte>
bool ReadFileBytes(const std::string& path, std::vector<Byte>& out) {
    static_assert(sizeof(Byte) == 1, "bytes only");
    out.clear();
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(out.data()), size)) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace engine
