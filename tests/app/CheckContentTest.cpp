/*
 * Every test here writes a small content tree into a temporary folder, runs the game binary over
 * it with --check-content and searches the captured output for the expected lines. A tree with
 * problems must exit with 1 and one without must exit with 0. Where a test also looks for the
 * closing count line, that count guards against extra reports which the searches for single
 * messages would pass over. The tests share no state, since each builds its own tree under its own
 * folder name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/RunBinary.h"
#include "support/TestContent.h"
#include "support/TextTables.h"

using testing_support::RunDunmere;

namespace {

TEST(CheckContent, AShortPerLanguageListIsReportedWithItsFileAndPointer) {
    testing_support::TempContent content("check-short-lists");
    content.Write("project.json", R"({"scenes": ["S"]})");
    // The places in the expected messages are JSON pointers, which count from zero: Text is
    // component 0 of object 0 and the translator component 1, so its list is
    // /objects/0/components/1/_textInfoList. It holds three entries where five are wanted.
    content.Write("scenes/S.json", R"({"objects": [{"name": "Label", "id": "l", "components": [
        {"type": "Text"}, {"type": "UITextTranslator", "_text": {"ref": "l", "component": "Text"},
         "_textInfoList": [{"_textContent": "Retry"}, {"_textContent": "重來"},
                           {"_textContent": "重来"}]}]}]})");
    // Neither project.json nor the scene names this asset, yet its list of two must be reported as
    // well, so the check is not limited to what the scenes reach.
    content.Write("assets/L09S09.json", R"({"type": "LevelDataHolder", "SceneName": "L09S09",
        "LevelSubtitledList": ["Deep Water", "深水"]})");
    std::string out;
    EXPECT_EQ(RunDunmere({"--check-content", "--content", content.Root()}, &out), 1);
    // Each message is searched for by itself, so the order of the reports does not matter. The
    // count belongs to the test: a third report would change the 2.
    for (const char* expected :
         {"scenes/S.json: /objects/0/components/1/_textInfoList: expected at least 5 entries "
          "(one per language), found 3",
          "assets/L09S09.json: /LevelSubtitledList: expected at least 5 entries (one per "
          "language), found 2",
          "2 content problem(s)"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected << " in:\n" << out;
}

// A settings menu whose list misses a panel one of its switches opens: Escape
// on that panel would close the settings beneath it too. A listed panel, and a
// switch that only hides the panel it sits in, are no fault.
TEST(CheckContent, APanelASwitchOpensMissingFromTheMenusListIsReported) {
    testing_support::TempContent content("check-panel-switches");
    content.Write("project.json", R"({"scenes": ["S"]})");
    // Three switches cover the cases. AboutEntry opens a listed panel, HelpEntry opens one the
    // list lacks, and the switch on Help names its own panel. Only HelpEntry may be reported,
    // hence the count of 1.
    content.Write("scenes/S.json", R"({"objects": [
      {"name": "Settings", "components": [{"type": "UISettingsMenu",
                                           "_subMenuList": [{"ref": "about"}]}],
       "children": [
         {"name": "AboutEntry", "components": [{"type": "UIPanelSwitch", "_panel": {"ref": "about"}}]},
         {"name": "HelpEntry", "components": [{"type": "UIPanelSwitch", "_panel": {"ref": "help"}}]}]},
      {"name": "About", "id": "about", "active": false},
      {"name": "Help", "id": "help", "active": false,
       "components": [{"type": "UIPanelSwitch", "_panel": {"ref": "help"}}]}]})");
    std::string out;
    EXPECT_EQ(RunDunmere({"--check-content", "--content", content.Root()}, &out), 1);
    // The pointer leads to the menu's list, where the entry is absent, and not to the switch. The
    // message gives the switch by its path under the menu and the panel by its name, 'Help', not
    // by its id, 'help'.
    for (const char* expected :
         {"scenes/S.json: /objects/0/components/0/_subMenuList: 'Settings/HelpEntry' opens the "
          "panel 'Help', which the settings menu 'Settings' leaves out of its _subMenuList: the "
          "back key there would close the settings beneath it too",
          "1 content problem(s)"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected << " in:\n" << out;
}

// One stage to build: orbs is how many places its map marks, and reported says whether the check
// must object to that number.
struct OrbCase {
    std::string name;
    int orbs;
    bool reported;
};

class CheckLevelOrbs : public ::testing::TestWithParam<OrbCase> {};

// The level rule the stored runs and the ranks rest on: three orbs at least,
// counted as the stage spawns them, from the places its map marks.
TEST_P(CheckLevelOrbs, ALevelWithTooFewOrbsIsReportedWithItsRecord) {
    testing_support::TempContent content("check-level-orbs");
    content.Write("project.json", R"({"scenes": ["L09S09"]})");
    content.Write("scenes/L09S09.json", R"({"objects": []})");
    // The level is reached through a chain: this list names the asset, the asset names its stage
    // template, and the template holds the orb places. Breaking a link would leave the check
    // without the orbs this test is about.
    content.Write(
        "resources/DatasheetAsset/LevelData/LevelDataList.json",
        R"({"type": "LevelDataHolderList", "LevelDataList": [{"asset": "assets/L09S09.json"}]})");
    // The subtitle list has its full five entries, because a short one would be a problem of its
    // own and the case with three orbs could no longer exit with 0.
    content.Write("assets/L09S09.json", R"({"type": "LevelDataHolder", "SceneName": "L09S09",
        "StageObject": {"template": "templates/Stage.json"},
        "LevelSubtitledList": ["Deep Water", "深水", "深水", "深い水", "깊은 물"]})");
    std::string places, markers;
    // Each orb needs two matching pieces: a reference in _orbRootList and a child object with the
    // same id. For two orbs the references are o0 and o1, and so are the ids of the two OrbRoot
    // children. The comma goes before every piece but the first, so zero orbs give two empty,
    // still valid arrays.
    for (int i = 0; i < GetParam().orbs; ++i) {
        const std::string id = "o" + std::to_string(i);
        places +=
            std::string(i ? ", " : "") + R"({"ref": ")" + id + R"(", "component": "Transform"})";
        markers += std::string(i ? ", " : "") + R"({"name": "OrbRoot", "id": ")" + id + R"("})";
    }
    content.Write(
        "templates/Stage.json",
        R"({"name": "Stage", "components": [{"type": "StageObjectManager", "_orbRootList": [)" +
            places + R"(]}], "children": [)" + markers + "]}");
    std::string out;
    EXPECT_EQ(RunDunmere({"--check-content", "--content", content.Root()}, &out),
              GetParam().reported ? 1 : 0)
        << out;
    // The message is built for the passing case too, with its own count of 3, so that its absence
    // can be checked there.
    const std::string expected =
        "assets/L09S09.json: /StageObject: level 'L09S09': its stage templates/Stage.json places " +
        std::to_string(GetParam().orbs) +
        " orb(s); a level places 3 at least (docs/LevelAuthoring.md)";
    // Comparing the two truth values checks both directions: the message must be there for 0 and 2
    // orbs and must not be there for 3.
    EXPECT_EQ(out.find(expected) != std::string::npos, GetParam().reported) << out;
}

// Two and Three stand on either side of the limit, and None covers an empty list.
INSTANTIATE_TEST_SUITE_P(Stages, CheckLevelOrbs,
                         ::testing::Values(OrbCase{"None", 0, true}, OrbCase{"Two", 2, true},
                                           OrbCase{"Three", 3, false}),
                         testing_support::CaseName{});


// What the language tables can get wrong, each told with its file and place: a key a
// template names that one language lacks (at the template's pointer), texts that nothing
// names (one per table holding them), a table naming another language, a stray file.
TEST(CheckContent, TextTableProblemsAreReportedWithTheirFileAndPointer) {
    testing_support::TempContent content("check-text-tables");
    content.Write("project.json", R"({"scenes": ["S"]})");
    // The two ways a scene names a key: the first object sets _key in the component itself, the
    // second places a template and sets the key through an override. The template names no key, so
    // menu.quit is in use through the override alone.
    content.Write("scenes/S.json", R"({"objects": [{"name": "Label", "id": "l", "components": [
        {"type": "Text"}, {"type": "UITextTranslator", "_text": {"ref": "l", "component": "Text"},
         "_key": "menu.retry"}]}, {"place": "templates/Label.json", "name": "Quit",
         "overrides": [{"component": "UITextTranslator", "field": "_key", "value": "menu.quit"}]}]})");
    content.Write("templates/Label.json", R"({"name": "Label", "components": [
        {"type": "UITextTranslator"}]})");
    // The five texts of a key stand in the order English, traditional Chinese, simplified Chinese,
    // Japanese, Korean.
    testing_support::WriteTextTables(
        content, {{"menu.retry", {"Retry", "重新挑戰", "重新挑战", "", "다시 하기"}},
                  {"menu.quit", {"Quit", "離開", "离开", "やめる", "나가기"}},
                  {"menu.unused", {"Unused", "", "", "", "안 씀"}}});
    // Written after the tables, so that this is the zh-Hans file the check reads. It keeps both
    // keys in use and leaves out menu.unused, so the wrong language name is its only problem.
    content.Write("texts/zh-Hans.json", R"({"language": "繁體中文", "texts": {
        "menu.retry": "重新挑战", "menu.quit": "离开"}})");
    content.Write("texts/fr.json", R"({"language": "Français", "texts": {}})");
    std::string out;
    EXPECT_EQ(RunDunmere({"--check-content", "--content", content.Root()}, &out), 1);
    // The five problems are one missing text, one unused text in each of two tables, one wrong
    // language name and one stray file. An unused key is told per table, while a missing one is
    // told at the place that names it.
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
    // The search covers the whole output, so a report of any kind that mentions this key fails the
    // test.
    EXPECT_EQ(out.find("menu.quit"), std::string::npos)
        << "a key named by an override is used and served:\n"
        << out;
}

}  // namespace
