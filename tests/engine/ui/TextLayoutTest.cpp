#include <gtest/gtest.h>

#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

using engine::DecodeUtf8;
using engine::TextLayout;

namespace {

// Every character is 10 pixels wide, so widths are easy to count.
int Ten(char32_t) {
    return 10;
}

std::vector<std::u32string> Lines(const std::string& text, float width, bool wrap = true) {
    std::vector<std::u32string> out;
    for (auto& l : TextLayout::Break(DecodeUtf8(text), width, wrap, Ten)) out.push_back(l.chars);
    return out;
}

TEST(TextLayoutTest, BreaksAtSpacesAndDropsThemAtTheBreak) {
    EXPECT_EQ(Lines("run and jump", 75), (std::vector<std::u32string>{U"run and", U"jump"}));
    auto lines = TextLayout::Break(DecodeUtf8("run and jump"), 75, true, Ten);
    // Seven characters make 70, so the space dropped at the break is not counted in the width.
    EXPECT_EQ(lines[0].width, 70);
}

TEST(TextLayoutTest, CjkBreaksBetweenAnyTwoCharacters) {
    EXPECT_EQ(Lines("奔跑跳躍抵達", 40), (std::vector<std::u32string>{U"奔跑跳躍", U"抵達"}));
    EXPECT_EQ(Lines("はしってとぶ", 40), (std::vector<std::u32string>{U"はしって", U"とぶ"}));
}

// Korean puts spaces between words: a line breaks at a space, never inside a word,
// unless the word alone is wider than the line.
TEST(TextLayoutTest, KoreanBreaksAtSpacesLikeLatin) {
    EXPECT_EQ(Lines("달리고 점프하기", 70), (std::vector<std::u32string>{U"달리고", U"점프하기"}));
    EXPECT_EQ(Lines("건너뛰기버튼", 30), (std::vector<std::u32string>{U"건너뛰", U"기버튼"}));
}

TEST(TextLayoutTest, NewlinesAlwaysBreakAndLongWordsAreCut) {
    EXPECT_EQ(Lines("a\nb", 1000), (std::vector<std::u32string>{U"a", U"b"}));
    // With no space to break at, the word is cut every three characters and the rest makes a short
    // line.
    EXPECT_EQ(Lines("abcdefgh", 30), (std::vector<std::u32string>{U"abc", U"def", U"gh"}));
    EXPECT_EQ(Lines("no wrap here", 20, false), (std::vector<std::u32string>{U"no wrap here"}));
}

TEST(Utf8Test, DecodesEveryLengthAndReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("aé走😀"), U"aé走😀");
    // The literal is split because b is a hex digit and would be read as part of the escape.
    EXPECT_EQ(DecodeUtf8("a\xff"
                         "b"),
              U"a\uFFFDb");
    // Each of the two bytes gets its own replacement character.
    EXPECT_EQ(DecodeUtf8("\xe8\xb5"), U"\uFFFD\uFFFD") << "a cut-off sequence";
}

}  // namespace
