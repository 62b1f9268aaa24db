// Outside text as one line of the log: what is escaped, what is kept, and where a
// long text is cut (never inside a character).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogText.h"
#include "support/CaseName.h"

namespace {

struct LogTextCase {
    const char* name;
    std::string text;
    size_t maxBytes;
    std::string logged;
};

class LogTextTest : public ::testing::TestWithParam<LogTextCase> {};

TEST_P(LogTextTest, EscapesWhatCouldBreakTheLineAndCutsLongTexts) {
    EXPECT_EQ(engine::LogText(GetParam().text, GetParam().maxBytes), GetParam().logged);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Texts, LogTextTest,
    ::testing::Values(
        LogTextCase{"KeepsPrintableTextAndEveryScript", "Wren 丹米爾 ダンミア 던미어 \\ \"q\"",
                    1024, "Wren 丹米爾 ダンミア 던미어 \\ \"q\""},
        LogTextCase{"LineBreaksAndTabs", "a\nb\rc\td", 1024, "a\\nb\\rc\\td"},
        LogTextCase{"OtherControlsAndDelete", "\x01\x1b\x7f"s + "\0z"s, 1024,
                    "\\x01\\x1b\\x7f\\x00z"},
        LogTextCase{"C1ControlsAndUnicodeSeparators", "\u0085\u009b\u2028\u2029", 1024,
                    "\\u0085\\u009b\\u2028\\u2029"},
        LogTextCase{"BytesThatAreNotUtf8", "\xff\xc3(\xe2\x82\xed\xa0\x80\xc0\xaf", 1024,
                    "\\xff\\xc3(\\xe2\\x82\\xed\\xa0\\x80\\xc0\\xaf"},
        LogTextCase{"ShortEnoughIsWhole", std::string(16, 'x'), 16, std::string(16, 'x')},
        LogTextCase{"CutWithItsLength", std::string(17, 'x'), 16,
                    std::string(16, 'x') + "... (17 bytes in all)"},
        // "é" is two bytes, the 16th and 17th: it goes whole, not half.
        LogTextCase{"CutBeforeACharacterThatWouldNotFit", std::string(15, 'x') + "é", 16,
                    std::string(15, 'x') + "... (17 bytes in all)"}),
    testing_support::CaseName());

}  // namespace
