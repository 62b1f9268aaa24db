/*
 * Runs the font-cutting script through Python and builds the one-label scene whose translations
 * give it characters to cut.
 */
#include "support/WebFonts.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"

namespace testing_support {

int RunSubsetFonts(const std::vector<std::string>& args, std::string* output) {
    std::vector<std::string> all = {std::string(DUNMERE_TOOLS_DIR) + "/web/subset-fonts"};
    // The script's path has to come first, as Python takes its first argument for the program to
    // run.
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(DUNMERE_PYTHON3, all, output);
}

void CutFonts(const std::string& content, const std::string& folder) {
    std::string output;
    // The script's output is shown only on failure, and the test carries on after it.
    EXPECT_EQ(RunSubsetFonts({folder, "--content", content}, &output), 0) << output;
}

std::string TranslatedTextScene(const std::string& words) {
    static const char* const languages[] = {"English", "繁體中文", "简体中文", "日本語", "한국어"};
    nlohmann::json entries = nlohmann::json::array();
    const nlohmann::json list = nlohmann::json::parse(words);
    // Stops at the shorter list: ["Play", "開始"] gives entries for English and Traditional Chinese
    // only. An empty list throws at `list.at(0)` below.
    for (size_t i = 0; i < list.size() && i < std::size(languages); ++i)
        entries.push_back({{"_language", languages[i]}, {"_textContent", list[i]}});
    // The translator's "_text" refers to the label's own id, so it drives the Text beside it on
    // the same object.
    nlohmann::json label = {{"name", "Label"},
                            {"id", "label"},
                            {"components",
                             {{{"type", "RectTransform"}},
                              {{"type", "Text"}, {"text", list.at(0)}},
                              {{"type", "UITextTranslator"},
                               {"_text", {{"ref", "label"}, {"component", "Text"}}},
                               {"_textInfoList", entries}}}}};
    return nlohmann::json{{"objects", {label}}}.dump();
}

}  // namespace testing_support
