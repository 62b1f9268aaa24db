#include "engine/core/PrintableText.h"

#include <string>

namespace engine {

std::string Printable(std::string_view text, std::string_view keep) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if ((byte >= 0x20 && byte != 0x7F) || keep.find(ch) != std::string_view::npos) {
            out += ch;
            continue;
        }
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
    return out;
}

std::string PrintablePath(std::string_view path) {
    if (path.empty()) return "(empty path)";
    // A path past any the system takes (a hostile option) would fill the screen: its start,
    // cut on a character's first byte, and its length say enough.
    constexpr size_t kLongest = 200;
    if (path.size() <= kLongest) return Printable(path);
    size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(path[cut]) & 0xC0) == 0x80) --cut;
    return Printable(path.substr(0, cut)) + "... (" + std::to_string(path.size()) + " bytes)";
}

}  // namespace engine
