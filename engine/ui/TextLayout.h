// Breaks a text into lines that fit a width: at spaces between words, and
// between any two CJK characters, which need no spaces to break.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class TextLayout {
public:
    struct Line {
        std::u32string chars;
        int width = 0;
    };
    using AdvanceFn = std::function<int(char32_t)>;

    // `maxWidth` <= 0 or `wrap` false breaks only at newlines.
    static std::vector<Line> Break(const std::u32string& text, float maxWidth, bool wrap,
                                   const AdvanceFn& advance);
    static bool IsCjk(char32_t ch);
};

}  // namespace engine
