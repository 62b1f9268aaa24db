/*
 * Changes one scalar value or key of a JSON text by splicing, without building a tree. Values
 * scans the bytes for the spans of strings, numbers and literals, MutateJsonValue picks one span
 * at random, and Replacement supplies the new text for it. The spans are offsets into the caller's
 * buffer, so the result is built in full before that buffer is overwritten. All random choices
 * come from one generator started from the seed, so the same input and seed repeat the same
 * mutation.
 */
#include "fuzz/JsonValueMutator.h"

#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace Quillon::Dunmere::Fuzz {

namespace {

// Offsets into the scanned text, with a string's quotes inside the span so that a replacement
// brings its own.
struct Span {
    size_t begin;
    size_t end;  // one past the value
    bool isString;
    bool isKey;
};

bool FollowedByColon(std::string_view text, size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\t')) ++at;
    return at < text.size() && text[at] == ':';
}

bool IsNumberChar(char ch) {
    return (ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == '.' || ch == 'e' ||
           ch == 'E';
}

// Every value that is not an object or a list, in text order.
std::vector<Span> Values(std::string_view text) {
    std::vector<Span> spans;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        size_t end = i;
        // A backslash skips the character after it, so an escaped quote does not end the string.
        if (ch == '"') {
            for (end = i + 1; end < text.size() && text[end] != '"'; ++end)
                if (text[end] == '\\') ++end;
            // A string that never closes ends the scan; the values found before it still count.
            if (end >= text.size()) break;
            spans.push_back({i, end + 1, true, FollowedByColon(text, end + 1)});
        } else if (ch == '-' || (ch >= '0' && ch <= '9')) {
            while (end < text.size() && IsNumberChar(text[end])) ++end;
            spans.push_back({i, end, false, false});
            // Steps back to the number's last character, because the loop's own increment moves
            // past it. For 12 at offset 5 the span is 5 to 7, and the scan goes on at 7.
            --end;
        } else if (text.substr(i, 4) == "true" || text.substr(i, 4) == "null") {
            end = i + 3;
            spans.push_back({i, end + 1, false, false});
        } else if (text.substr(i, 5) == "false") {
            end = i + 4;
            spans.push_back({i, end + 1, false, false});
        }
        i = end;
    }
    return spans;
}

// Values at and past the edges of what fields hold.
const char* const kNumbers[] = {
    "0",          "-1",         "1",          "0.5",        "-0.5",       "100000",
    "1e10",       "-1e10",      "1e38",       "3.4e38",     "-3.4e38",    "1e39",
    "1e300",      "-1e300",     "1e-45",      "2147483647", "2147483648", "-2147483649",
    "4294967295", "4294967296", "4294967297", "65536",      "16777217",   "9007199254740993",
    "1e999",      "-0",         "99",         "100",        "10000",      "10001"};
// These are spliced in as JSON source, so strings carry their quotes, and the last one is the
// written escape, not a raw zero byte.
const char* const kOthers[] = {
    "null",         "true",          "false",           "[]",         "{}",
    "[1e10, 1e10]", "[0, 0]",        "[-1, -1]",        "\"\"",       "\"sounds\"",
    "\"sprites\"",  "\"../x.json\"", "\"/etc/passwd\"", "\"\\u0000\""};

template <size_t N>
std::string Pick(const char* const (&list)[N], std::mt19937& random) {
    return list[std::uniform_int_distribution<size_t>(0, N - 1)(random)];
}

// Of the six equally likely kinds for a value, two give a number, one copies another span, one
// gives a long string or a number, and two draw from kOthers. The spans must not be empty.
std::string Replacement(std::string_view text, const std::vector<Span>& spans, const Span& at,
                        std::mt19937& random) {
    // A key stays a string, so the text stays JSON.
    const int kind = at.isKey ? 2 : std::uniform_int_distribution<int>(0, 5)(random);
    switch (kind) {
        case 0:
        case 1:
            return Pick(kNumbers, random);
        case 2: {
            // Another value of the same text: names of types, fields and files move about.
            const Span& other =
                spans[std::uniform_int_distribution<size_t>(0, spans.size() - 1)(random)];
            // A key that draws a number or literal keeps its own text, so the input comes back
            // unchanged but still counts as mutated.
            if (at.isKey && !other.isString)
                return std::string(text.substr(at.begin, at.end - at.begin));
            return std::string(text.substr(other.begin, other.end - other.begin));
        }
        case 3:
            // Strings grow to between 1 and 400 letters; other values get a number instead.
            return at.isString
                       ? "\"" +
                             std::string(std::uniform_int_distribution<int>(1, 400)(random), 'a') +
                             "\""
                       : Pick(kNumbers, random);
        default:
            return Pick(kOthers, random);
    }
}

}  // namespace

size_t MutateJsonValue(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<Span> spans = Values(text);
    // Returning 0 leaves the data untouched, and the fuzzer's custom mutator then falls back to
    // libFuzzer's own mutation.
    if (spans.empty()) return 0;
    std::mt19937 random(seed);
    const Span& at = spans[std::uniform_int_distribution<size_t>(0, spans.size() - 1)(random)];
    const std::string value = Replacement(text, spans, at, random);
    // In {"lives": 3} the value spans 10 to 11; putting 1e10 there gives {"lives": 1e10} and takes
    // the text from 12 bytes to 15.
    const std::string result =
        std::string(text.substr(0, at.begin)) + value + std::string(text.substr(at.end));
    // The size is checked before the copy, since the buffer holds no more than maxSize bytes.
    if (result.size() > maxSize) return 0;
    std::memcpy(data, result.data(), result.size());
    return result.size();
}

}  // namespace Quillon::Dunmere::Fuzz
