/*
 * Turns outside text into one line for the log, walking it a UTF-8 character at a time. Sequence
 * decodes and checks the bytes at the current position, and LogText copies the character or has it
 * written as an escape. A byte that starts no valid sequence is escaped alone and decoding resumes
 * at the next one, so a bad byte does not swallow what follows.
 */
#include "engine/core/LogText.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// The length of the UTF-8 sequence at `at` and its code point; 0 when it is not one.
size_t Sequence(std::string_view text, size_t at, char32_t& code) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || at + length > text.size()) return 0;
    // The shift leaves the lead's payload bits: for E2 80 A8 the mask is 0x0F, and the code grows
    // from 2 to 0x80 to 0x2028.
    code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and what lies past Unicode are not characters.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    return length;
}

void Escape(std::string& out, const char* format, unsigned value) {
    char text[12];
    std::snprintf(text, sizeof text, format, value);
    out += text;
}

}  // namespace

std::string LogText(std::string_view text, size_t maxBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 16);
    size_t at = 0;
    while (at < text.size()) {
        char32_t code = 0;
        const size_t length = Sequence(text, at, code);
        // The limit counts input bytes, not escaped output, and a character that would cross it is
        // left out whole: with a limit of 4, "abc" and a two-byte letter stop after "abc".
        if (at + std::max<size_t>(length, 1) > maxBytes) break;
        if (length == 0) {
            Escape(out, "\\x%02x", static_cast<unsigned char>(text[at]));
            at += 1;
            continue;
        }
        if (code == '\n')
            out += "\\n";
        else if (code == '\r')
            out += "\\r";
        else if (code == '\t')
            out += "\\t";
        else if (code < 0x20 || code == 0x7F)
            Escape(out, "\\x%02x", static_cast<unsigned>(code));
        else if ((code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029)
            Escape(out, "\\u%04x", static_cast<unsigned>(code));
        else
            out.append(text.substr(at, length));
        at += length;
    }
    // `at` stops short only when the limit broke the loop, so a text that fits exactly gets no
    // note.
    if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes in all)";
    return out;
}

}  // namespace engine
