/*
 * Reads JSON text into a document behind an untyped pointer, or reports one error and returns
 * null. The byte count is checked first, then LimitScan walks the text once for depth, string
 * length, number size and NUL bytes, and only text that passes reaches the parser. The scan judges
 * no syntax, so malformed text can pass it and is then caught as a parser exception.
 */
#include "engine/data/JsonLimits.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/FileBytes.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Line and column count from 1, and the column counts bytes, not characters.
struct Breach {
    int line = 1;
    int column = 1;
    std::string message;
};

bool IsNumberChar(char ch) {
    return (ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == '.' || ch == 'e' ||
           ch == 'E';
}

// One pass over the text, ahead of the parser, so the limits hold whatever the
// parser would do with the rest; a syntax error is left for the parser to report.
class LimitScan {
public:
    // Keeps a view and a reference, so the text and the limits must outlive the scan.
    LimitScan(std::string_view text, const JsonLimits& limits) : _text(text), _limits(limits) {}

    // Line and depth are not reset, so a scan object is good for one run. The Skip functions leave
    // _at on the last byte they used, and the loop's own step moves past it.
    std::optional<Breach> Run() {
        for (_at = 0; _at < _text.size(); ++_at) {
            const char ch = _text[_at];
            if (ch == '\n') {
                ++_line;
                _lineStart = _at + 1;
            } else if (ch == '[' || ch == '{') {
                // With a limit of 64, the 64th open bracket passes and the 65th is refused.
                if (++_depth > _limits.maxDepth)
                    return Here("nested deeper than " + std::to_string(_limits.maxDepth) +
                                " levels");
            } else if (ch == ']' || ch == '}') {
                // A stray closer can take the count below zero, which does no harm: the parser
                // stops at that closer, so brackets behind it are never nested.
                --_depth;
            } else if (ch == '\0') {
                // The parser would take it for the end and drop everything after it.
                return NulHere();
            } else if (ch == '"') {
                // Brackets and digits inside a string are text, so they are stepped over without
                // being counted.
                if (auto breach = SkipString()) return breach;
            } else if (ch == '-' || (ch >= '0' && ch <= '9')) {
                if (auto breach = SkipNumber()) return breach;
            }
        }
        return std::nullopt;
    }

private:
    Breach Here(std::string message) const {
        return {_line, static_cast<int>(_at - _lineStart) + 1, std::move(message)};
    }

    Breach NulHere() const { return Here("a NUL byte at byte offset " + std::to_string(_at)); }

    std::optional<Breach> SkipString() {
        const size_t open = _at;
        // Taken before _at moves, so a string that is too long is reported at its opening quote.
        Breach start = Here({});
        for (++_at; _at < _text.size() && _text[_at] != '"'; ++_at) {
            // Steps over the escaped character, so \" does not end the string. The NUL test below
            // still sees that character.
            if (_text[_at] == '\\' && _at + 1 < _text.size()) ++_at;
            if (_text[_at] == '\0') return NulHere();
        }
        if (_at - open - 1 > _limits.maxStringBytes) {
            start.message =
                "a string longer than " + std::to_string(_limits.maxStringBytes) + " bytes";
            return start;
        }
        return std::nullopt;
    }

    std::optional<Breach> SkipNumber() {
        size_t end = _at;
        while (end < _text.size() && IsNumberChar(_text[end])) ++end;
        // strtod needs a terminated string, which a string_view does not promise.
        const std::string token(_text.substr(_at, end - _at));
        const double value = std::strtod(token.c_str(), nullptr);
        // strtod gives infinity for a number past the range of a double, such as 1e400. The
        // message quotes at most 40 characters of it.
        if (std::isinf(value)) return Here("the number " + token.substr(0, 40) + " is too large");
        _at = end - 1;
        return std::nullopt;
    }

    std::string_view _text;
    const JsonLimits& _limits;
    size_t _at = 0;
    size_t _lineStart = 0;
    int _line = 1;
    int _depth = 0;
};

// "[json.exception.parse_error.101] parse error at line 1, column 9: ..." without its tag.
std::string WithoutTag(const char* what) {
    std::string text = what;
    if (!text.empty() && text[0] == '[') {
        size_t close = text.find("] ");
        if (close != std::string::npos) text.erase(0, close + 2);
    }
    return text;
}

}  // namespace

// The caller must hold the returned pointer as long as it uses DataNodes into the document. It
// still destroys the document as the right type, since shared_ptr remembers what it was made with.
std::shared_ptr<const void> ParseJson(std::string_view text, const std::string& file,
                                      std::vector<ContentError>& errors, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        errors.push_back({file, "",
                          "the file holds " + std::to_string(text.size()) +
                              " bytes, more than the " + std::to_string(limits.maxBytes) +
                              " allowed"});
        return nullptr;
    }
    if (std::optional<Breach> breach = LimitScan(text, limits).Run()) {
        errors.push_back({file, "",
                          "line " + std::to_string(breach->line) + ", column " +
                              std::to_string(breach->column) + ": " + breach->message});
        return nullptr;
    }
    try {
        return std::make_shared<const Json>(Json::parse(text));
    } catch (const Json::exception& e) {
        errors.push_back({file, "", "malformed JSON: " + WithoutTag(e.what())});
        return nullptr;
    }
}

std::shared_ptr<const void> ReadJsonFile(const std::string& fullPath, const std::string& file,
                                         std::vector<ContentError>& errors,
                                         const JsonLimits& limits) {
    std::vector<char> bytes;
    std::string failure;
    // The size limit is handed on, and the failure text goes into the error.
    if (!ReadFileBytes(fullPath, bytes, limits.maxBytes, &failure)) {
        errors.push_back({file, "", "cannot read " + fullPath + ": " + failure});
        return nullptr;
    }
    // The document copies what it needs, so the bytes can go when this returns.
    return ParseJson(std::string_view(bytes.data(), bytes.size()), file, errors, limits);
}

}  // namespace engine
