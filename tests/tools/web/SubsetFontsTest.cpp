// The web build's font cuts, made and checked by tools/web/subset-fonts as the
// build runs it: the shipped content cuts clean, and every way a cut can leave
// a text drawing blanks stops the run, naming the text, its file and the character.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/TestContent.h"
#include "support/TestFolder.h"
#include "support/TextTables.h"
#include "support/WebFonts.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunSubsetFonts;

const char* const kFiles[] = {"base.otf", "face0.otf", "face1.otf", "face2.otf", "face3.otf"};

TEST(SubsetFontsTest, TheShippedContentCutsIntoFilesThatDrawEveryText) {
    const std::string out = testing_support::FreshDir("web-fonts").string();
    std::string output;
    ASSERT_EQ(RunSubsetFonts({out, "--content", DUNMERE_CONTENT_DIR}, &output), 0) << output;
    std::ifstream in(out + "/fonts.json");
    const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(manifest.is_object()) << "fonts.json is not JSON";
    EXPECT_EQ(manifest["preload"], nlohmann::json::array({"base.otf"}));
    ASSERT_EQ(manifest["files"].size(), std::size(kFiles));
    for (size_t i = 0; i < std::size(kFiles); ++i) {
        const nlohmann::json& file = manifest["files"][i];
        EXPECT_EQ(file["file"], kFiles[i]);
        EXPECT_EQ(file["bytes"].get<uintmax_t>(), fs::file_size(out + "/" + kFiles[i]))
            << kFiles[i] << ": the page budgets by these numbers";
        EXPECT_LT(file["gzipBytes"].get<int>(), file["bytes"].get<int>()) << kFiles[i];
        // ASCII is the floor of every file, and each face file holds all of base.
        EXPECT_GE(file["characters"].get<int>(),
                  i == 0 ? 95 : manifest["files"][0]["characters"].get<int>() + 1)
            << kFiles[i];
    }
    EXPECT_EQ(RunSubsetFonts({"--check", out, "--content", DUNMERE_CONTENT_DIR}, &output), 0)
        << output;
}

// The language tables are what most texts are now: each language's words go into its face's
// file (English's into base), and a word written after the cut is named with its table.
TEST(SubsetFontsTest, CutsTheLanguageTablesIntoTheirFacesFiles) {
    testing_support::TempContent content("subset-tables");
    const std::string out = testing_support::FreshDir("subset-tables-fonts").string();
    testing_support::WriteTextTables(content,
                                     {{"menu.go", {"Go ★", "出發", "出发", "しゅっぱつ", "출발"}}});
    std::string output;
    ASSERT_EQ(RunSubsetFonts({out, "--content", content.Root()}, &output), 0) << output;
    EXPECT_EQ(RunSubsetFonts({"--check", out, "--content", content.Root()}, &output), 0) << output;
    testing_support::WriteTextTables(content,
                                     {{"menu.go", {"Go ★", "出發", "出发", "しゅっぱつ", "도착"}}});
    EXPECT_EQ(RunSubsetFonts({"--check", out, "--content", content.Root()}, &output), 1) << output;
    for (const char* phrase : {"texts/ko.json /texts/menu.go: U+B3C4 '도'", "face1.otf (Korean)"})
        EXPECT_NE(output.find(phrase), std::string::npos) << phrase << " in:\n" << output;
    EXPECT_EQ(output.find("base.otf"), std::string::npos) << "English's ★ was cut into base";
}

struct FaultCase {
    const char* name;
    const char* cut;      // the translations the fonts are cut for
    const char* checked;  // the translations then checked against that cut, if others
    const char* damaged;  // a file of the cut then cut short, if any
    std::vector<const char*> named;
};

class SubsetFontsFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SubsetFontsFaultTest, StopsTheRunAndNamesWhatWouldDrawBlank) {
    const FaultCase& c = GetParam();
    testing_support::TempContent content("subset-fault");
    const std::string out = testing_support::FreshDir("subset-fault-fonts").string();
    content.Write("scenes/S.json", testing_support::TranslatedTextScene(c.cut));
    std::string output;
    const int cut = RunSubsetFonts({out, "--content", content.Root()}, &output);
    if (c.checked || c.damaged) {
        ASSERT_EQ(cut, 0) << output;
        if (c.checked)
            content.Write("scenes/S.json", testing_support::TranslatedTextScene(c.checked));
        if (c.damaged) {
            const std::string path = out + "/" + c.damaged;
            std::vector<char> bytes = testing_support::TestFolder::ReadBytes(path);
            bytes.resize(bytes.size() / 2);
            testing_support::TestFolder::WriteBytes(path, bytes);
        }
        EXPECT_EQ(RunSubsetFonts({"--check", out, "--content", content.Root()}, &output), 1)
            << output;
    } else {
        EXPECT_EQ(cut, 1) << output;
        EXPECT_FALSE(fs::exists(out + "/fonts.json")) << "a failed cut must not look finished";
    }
    for (const char* phrase : c.named)
        EXPECT_NE(output.find(phrase), std::string::npos) << phrase << " in:\n" << output;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SubsetFontsFaultTest,
    ::testing::Values(FaultCase{"ACharacterNoNotoFaceHas",
                                R"(["Go", "出發", "出发", "しゅっぱつ", "출발😀"])",
                                nullptr,
                                nullptr,
                                {"scenes/S.json", "_textInfoList/4/_textContent", "U+1F600",
                                 "\"출발😀\"", "face1.otf"}},
                      FaultCase{"AKoreanTextWrittenAfterTheCut",
                                R"(["Go", "出發", "出发", "しゅっぱつ", "출발"])",
                                R"(["Go", "出發", "出发", "しゅっぱつ", "도착"])",
                                nullptr,
                                {"scenes/S.json", "U+B3C4 '도'", "\"도착\"", "face1.otf (Korean)"}},
                      FaultCase{"AnEnglishSignBaseLacks",
                                R"(["Go", "出發", "出发", "しゅっぱつ", "출발"])",
                                R"(["Go ★", "出發", "出发", "しゅっぱつ", "출발"])",
                                nullptr,
                                {"U+2605", "base.otf (base)", "face3.otf"}},
                      FaultCase{"ACutFileCutShort",
                                R"(["Go", "出發", "出发", "しゅっぱつ", "출발"])",
                                nullptr,
                                "face2.otf",
                                {"face2.otf", "truncated"}}),
    testing_support::CaseName());

}  // namespace
