#include <gtest/gtest.h>

#include <string>

#include "support/RunBinary.h"
#include "support/TestContent.h"
#include "support/TextTables.h"

using testing_support::RunDunmere;

namespace {

TEST(CheckContent, AShortPerLanguageListIsReportedWithItsFileAndPointer) {
    testing_support::TempContent content("check-short-lists");
    content.Write("project.json", R"({"scenes": ["S"]})");
    content.Write("scenes/S.json", R"({"objects": [{"name": "Label", "id": "l", "components": [
        {"type": "Text"}, {"type": "UITextTranslator", "_text": {"ref": "l", "component": "Text"},
         "_textInfoList": [{"_textContent": "Retry"}, {"_textContent": "重來"},
                           {"_textContent": "重来"}]}]}]})");
    content.Write("assets/L09S09.json", R"({"type": "LevelDataHolder", "SceneName": "L09S09",
        "LevelSubtitledList": ["Deep Water", "深水"]})");
    std::string out;
    EXPECT_EQ(RunDunmere({"--check-content", "--content", content.Root()}, &out), 1);
    for (const char* expected :
         {"scenes/S.json: /objects/0/components/1/_textInfoList: expected at least 5 entries "
          "(one per language), found 3",
          "assets/L09S09.json: /LevelSubtitledList: expected at least 5 entries (one per "
          "language), found 2",
          "2 content problem(s)"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected << " in:\n" << out;
}

// What the language tables can get wrong, each told with its file and place: a key a
// template names that one language lacks (at the template's pointer), texts that nothing
// names (one per table holding them), a table naming another language, a stray file.
TEST(CheckContent, TextTableProblemsAreReportedWithTheirFileAndPointer) {
    testing_support::TempContent content("check-text-tables");
    content.Write("project.json", R"({"scenes": ["S"]})");
    content.Write("scenes/S.json", R"({"objects": [{"name": "Label", "id": "l", "components": [
        {"type": "Text"}, {"type": "UITextTranslator", "_text": {"ref": "l", "component": "Text"},
         "_key": "menu.retry"}]}, {"place": "templates/Label.json", "name": "Quit",
         "overrides": [{"component": "UITextTranslator", "field": "_key", "value": "menu.quit"}]}]})");
    content.Write("templates/Label.json", R"({"name": "Label", "components": [
        {"type": "UITextTranslator"}]})");
    testing_support::WriteTextTables(
        content, {{"menu.retry", {"Retry", "重新挑戰", "重新挑战", "", "다시 하기"}},
                  {"menu.quit", {"Quit", "離開", "离开", "やめる", "나가기"}},
                  {"menu.unused", {"Unused", "", "", "", "안 씀"}}});
    content.Write("texts/zh-Hans.json", R"({"language": "繁體中文", "texts": {
        "menu.retry": "重新挑战", "menu.quit": "离开"}})");
    content.Write("texts/fr.json", R"({"language": "Français", "texts": {}})");
    std::string out;
    EXPECT_EQ(RunDunmere({"--check-content", "--content", content.Root()}, &out), 1);
    for (const char* expected :
         {"scenes/S.json: /objects/0/components/1/_key: text \"menu.retry\" is missing in 日本語 "
          "(texts/ja.json)",
          "texts/en.json: /texts/menu.unused: text \"menu.unused\" is named by no scene, "
          "template or level record",
          "texts/ko.json: /texts/menu.unused: text \"menu.unused\" is named by no scene",
          "texts/zh-Hans.json: /language: expected \"简体中文\", the language texts/zh-Hans.json "
          "is for, found string \"繁體中文\"",
          "texts/fr.json: /: not a language's table; the tables are texts/en.json, "
          "texts/zh-Hant.json, texts/zh-Hans.json, texts/ja.json, texts/ko.json",
          "5 content problem(s)"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected << " in:\n" << out;
    EXPECT_EQ(out.find("menu.quit"), std::string::npos)
        << "a key named by an override is used and served:\n"
        << out;
}

}  // namespace
