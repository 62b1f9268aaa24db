/*
 * Splits text into lines in two passes: Tokenize groups it into words, runs of spaces, single CJK
 * characters and newline marks with their widths, and Break places these tokens one after another.
 * Both call the caller's advance function for the same characters, so it must give the same answer
 * each time.
 */
#include "engine/ui/TextLayout.h"

namespace engine {

bool TextLayout::IsCjk(char32_t ch) {
    return (ch >= 0x2E80 && ch <= 0x9FFF) || (ch >= 0xAC00 && ch <= 0xD7AF) ||
           (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFF00 && ch <= 0xFFEF) ||
           (ch >= 0x1100 && ch <= 0x11FF) || (ch >= 0x20000 && ch <= 0x2FFFF);
}

namespace {

// Korean writes spaces between its words, so Hangul breaks at spaces like Latin;
// Chinese and Japanese have no spaces and break between any two characters.
bool IsHangul(char32_t ch) {
    return (ch >= 0xAC00 && ch <= 0xD7AF) || (ch >= 0x1100 && ch <= 0x11FF) ||
           (ch >= 0x3130 && ch <= 0x318F) || (ch >= 0xA960 && ch <= 0xA97F) ||
           (ch >= 0xD7B0 && ch <= 0xD7FF);
}

// IsCjk counts Hangul too, so it is taken out again here.
bool BreaksAnywhere(char32_t ch) {
    return TextLayout::IsCjk(ch) && !IsHangul(ch);
}

// A newline token has no characters; every other token holds at least one.
struct Token {
    std::u32string chars;
    int width = 0;
    bool space = false;
    bool newline = false;
};

std::vector<Token> Tokenize(const std::u32string& text, const TextLayout::AdvanceFn& advance) {
    std::vector<Token> out;
    for (char32_t ch : text) {
        if (ch == U'\r') continue;
        if (ch == U'\n') {
            out.push_back({{}, 0, false, true});
            continue;
        }
        bool space = ch == U' ' || ch == U'\t';
        // The newline test comes before chars.back(), which needs a character to look at. "ab 漢字"
        // gives four tokens: the word, the space and each Han character by itself.
        bool joins = !out.empty() && !out.back().newline && !BreaksAnywhere(ch) &&
                     !BreaksAnywhere(out.back().chars.back()) && out.back().space == space;
        if (!joins) out.push_back({{}, 0, space, false});
        out.back().chars.push_back(ch);
        out.back().width += advance(ch);
    }
    return out;
}

}  // namespace

std::vector<TextLayout::Line> TextLayout::Break(const std::u32string& text, float maxWidth,
                                                bool wrap, const AdvanceFn& advance) {
    // Starting with one line means empty text still gives a line, and a final newline gives an
    // empty last one.
    std::vector<Line> lines(1);
    bool limit = wrap && maxWidth > 0;
    auto newLine = [&] { lines.emplace_back(); };
    for (const Token& t : Tokenize(text, advance)) {
        if (t.newline) {
            newLine();
            continue;
        }
        Line* line = &lines.back();
        if (limit && !line->chars.empty() && line->width + t.width > maxWidth) {
            if (t.space) continue;  // a break eats the spaces at it
            newLine();
            line = &lines.back();
        }
        // Leading spaces survive on the first line only; later lines drop them, even after a
        // written newline.
        if (t.space && line->chars.empty() && lines.size() > 1) continue;
        if (limit && t.width > maxWidth && !t.space) {
            // A word wider than the box is cut wherever it overflows.
            for (char32_t ch : t.chars) {
                int w = advance(ch);
                // With advances of 10 and a width of 50, a word of 12 characters becomes lines of
                // 5, 5 and 2. The empty check lets a character wider than the box have a line to
                // itself.
                if (!line->chars.empty() && line->width + w > maxWidth) {
                    newLine();
                    line = &lines.back();
                }
                line->chars.push_back(ch);
                line->width += w;
            }
            continue;
        }
        line->chars += t.chars;
        line->width += t.width;
    }
    // Trailing spaces take no room when aligning.
    for (Line& l : lines)
        while (!l.chars.empty() && l.chars.back() == U' ') {
            // Takes off what Tokenize added, so the width stays the sum of the characters left.
            l.width -= advance(U' ');
            l.chars.pop_back();
        }
    return lines;
}

}  // namespace engine
