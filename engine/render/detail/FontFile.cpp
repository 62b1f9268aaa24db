/*
 * Reads the big-endian table directory at the head of a font and returns a phrase for the first
 * problem it meets. Sizes are checked before the bytes they cover are read, so cut-off input ends
 * in a message and not in a read past the end.
 */
#include "engine/render/detail/FontFile.h"

#include <cstdint>
#include <cstring>
#include <set>

namespace engine::detail {

namespace {

uint32_t Read32(const unsigned char* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// The tables every glyph lookup, advance and outline needs.
constexpr const char* kNeeded[] = {"cmap", "head", "hhea", "hmtx", "maxp"};

}  // namespace

std::string FontFileProblem(const char* bytes, size_t size) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    if (size < 12) return "too short to be a font (" + std::to_string(size) + " bytes)";
    const uint32_t version = Read32(p);
    if (version != 0x00010000u && version != 0x4F54544Fu /* OTTO */ &&
        version != 0x74727565u /* true */)
        return "not an OpenType font";
    const size_t tables = size_t{p[4]} << 8 | p[5];
    // Twelve header bytes and 16 for each table: ten tables need 172. The loop below relies on
    // this when it reads its records.
    if (size < 12 + 16 * tables) return "truncated in its table directory";
    std::set<std::string> tags;
    for (size_t i = 0; i < tables; ++i) {
        const unsigned char* record = p + 12 + 16 * i;
        const std::string tag(reinterpret_cast<const char*>(record), 4);
        // Held in 64 bits, so the sum of two 32-bit values cannot wrap round and pass the test.
        const uint64_t offset = Read32(record + 8), length = Read32(record + 12);
        if (offset + length > size)
            return "truncated: its '" + tag + "' table runs past the end of the file (" +
                   std::to_string(size) + " bytes)";
        tags.insert(tag);
    }
    for (const char* tag : kNeeded)
        if (!tags.count(tag)) return std::string("has no '") + tag + "' table";
    if (!tags.count("CFF ") && !tags.count("glyf")) return "has no glyph outlines";
    return {};
}

}  // namespace engine::detail
