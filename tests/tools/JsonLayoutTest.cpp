// Every content file in one JSON layout (tools/jsonfmt): a file laid out by
// hand some other way is named, with the command that lays it out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/RunBinary.h"
#include "support/TestContent.h"

namespace {

namespace fs = std::filesystem;

const std::string kFormatter = std::string(DUNMERE_TOOLS_DIR) + "/jsonfmt/jsonfmt.py";

// Returns the script's exit status, which the tests tell apart: 0 when all is laid out, 1 when
// --check finds a file that is not, 2 when a file is refused.
int RunFormatter(const std::vector<std::string>& args, std::string* output) {
    std::vector<std::string> all = {kFormatter};
    all.insert(all.end(), args.begin(), args.end());
    return testing_support::RunProgram(DUNMERE_PYTHON3, all, output);
}

// Binary mode keeps line endings untranslated, so comparisons are byte for byte.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(JsonLayout, EveryShippedContentFileIsInIt) {
    std::string out;
    EXPECT_EQ(RunFormatter({"--check", DUNMERE_CONTENT_DIR}, &out), 0) << out;
}

struct LayoutCase {
    std::string name;
    std::string written;  // as an author left it
    std::string laidOut;
};

class JsonLayoutOf : public ::testing::TestWithParam<LayoutCase> {};

// Goes through one file's whole course: the check reports it with status 1 and leaves its bytes
// alone, the formatter rewrites it, and a second check accepts the result, so the two modes must
// agree on the layout.
TEST_P(JsonLayoutOf, AFileOutOfItIsNamedThenLaidOutByTheCommandGiven) {
    const fs::path file = testing_support::FreshDir("json-layout") / "Thing.json";
    testing_support::WriteText(file, GetParam().written);
    std::string out;
    ASSERT_EQ(RunFormatter({"--check", file.string()}, &out), 1) << out;
    EXPECT_NE(out.find(file.string() + ": not in the content's JSON layout"), std::string::npos)
        << out;
    EXPECT_NE(out.find("fix with: tools/jsonfmt/jsonfmt.py " + file.string()), std::string::npos)
        << out;
    EXPECT_EQ(Read(file), GetParam().written) << "a check changes nothing";

    ASSERT_EQ(RunFormatter({file.string()}, &out), 0) << out;
    EXPECT_EQ(Read(file), GetParam().laidOut);
    EXPECT_EQ(RunFormatter({"--check", file.string()}, &out), 0) << out;
}

// At 80 letters the whole object would take 129 columns on one line, past the limit of 100, while
// the name's own line takes 93 and still fits.
const std::string kLongName(80, 'n');

// In the number list, sixteen four-digit numbers with commas, spaces and a four-space indent come
// to 99 columns; a seventeenth would make 105, so 1016 starts the next line. Inputs without a
// final newline gain one.
INSTANTIATE_TEST_SUITE_P(
    Files, JsonLayoutOf,
    ::testing::Values(
        LayoutCase{"WhatFitsOnALineGoesOnOne", "{\n    \"position\": [\n  0,\n 2 ]\n}\n",
                   "{\"position\": [0, 2]}\n"},
        // Past 100 columns: an entry to a line, each kept whole where it fits.
        LayoutCase{
            "WhatDoesNotIsTakenApart",
            "{\"name\": \"" + kLongName + "\", \"a\": {\"ref\": \"b\", \"component\": \"C\"}}",
            "{\n  \"name\": \"" + kLongName +
                "\",\n  \"a\": {\"ref\": \"b\", \"component\": \"C\"}\n}\n"},
        LayoutCase{"NumbersKeepTheirDigitsAndKeysTheirOrder",
                   "{\"z\":1.50,\"a\":1e3,\"m\":-0,\"t\":\"重來\"}",
                   "{\"z\": 1.50, \"a\": 1e3, \"m\": -0, \"t\": \"重來\"}\n"},
        LayoutCase{"ALongListOfNumbersFillsItsLines",
                   "{\"keys\": [1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, "
                   "1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020]}",
                   "{\n  \"keys\": [\n    1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, "
                   "1009, 1010, 1011, 1012, 1013, 1014, 1015,\n    1016, 1017, 1018, 1019, 1020\n"
                   "  ]\n}\n"}),
    testing_support::CaseName{});

// Laying out must never lose data: a key given twice would keep only its last
// value, so such a file is named and left alone.
TEST(JsonLayout, AKeyGivenTwiceIsNamedAndTheFileLeftAlone) {
    const fs::path file = testing_support::FreshDir("json-layout-twice") / "Twice.json";
    // The extra spaces put the text out of layout as well, so finding it unchanged shows that the
    // formatter refused to write, not that it had nothing to do.
    const std::string written = "{\"type\": \"A\",   \"type\": \"B\"}";
    testing_support::WriteText(file, written);
    std::string out;
    EXPECT_EQ(RunFormatter({file.string()}, &out), 2) << out;
    EXPECT_NE(out.find(file.string() + ": the key 'type' is given twice in one object"),
              std::string::npos)
        << out;
    EXPECT_EQ(Read(file), written);
}

}  // namespace
