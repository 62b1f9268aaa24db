#include "engine/core/PrintableText.h"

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
    return path.empty() ? "(empty path)" : Printable(path);
}

}  // namespace engine
