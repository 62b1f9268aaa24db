// The language tables: a text named by key shows each language's words, what content
// names that a table cannot serve is a content error at the place that names it, a table
// that is not one says where, and a word that goes missing at run time shows English.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/ContentCache.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/data/TextTable.h"
#include "game/localization/UILevelSubtitledController.h"
#include "game/localization/UITextTranslator.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/SmallScene.h"
#include "support/TextTables.h"

using engine::PlayerPrefs;
using Region = engine::Text::FontRegion;
using namespace Quillon::Dunmere;

namespace {

// Has no trailing comma; LoadIn adds it. LoadErrors leaves this object out, so "/objects/0" in an
// expected path is the test's own first object.
const char* kProvider = R"(
    {"name": "Settings", "components": [{"type": "GameSettingsDataProvider",
      "_gameSettingsData": {"asset": "assets/GameSettings.json"}}]})";

// Each key's words stand in the languages' order: English, Traditional Chinese, Simplified
// Chinese, Japanese, Korean. A test's language number, 0 to 4, is the position in this list.
const testing_support::TableTexts kTexts = {
    {"menu.retry", {"Retry", "重新挑戰", "重新挑战", "リトライ", "다시 하기"}},
    {"hud.more",
     {"{more} more for {rank}", "再 {more} 分可得 {rank}", "再 {more} 分可得 {rank}",
      "あと {more} 点で {rank}", "{more}점 더 얻으면 {rank}"}},
    {"level.L01S01.subtitle", {"First Light", "初光", "初光", "はじまりの光", "첫 빛"}},
};

// A label whose Japanese words run long, so Japanese asks for a smaller size.
const char* kLabel = R"(
    {"name": "Label", "id": "label", "components": [
      {"type": "Text", "text": "Retry", "fontSize": 44},
      {"type": "UITextTranslator", "_text": {"ref": "label", "component": "Text"},
       "_key": "menu.retry", "_fontSizes": [{"_language": "日本語", "_fontSize": 36}]}]})";

class TextTableTest : public ::testing::Test {
protected:
    TextTableTest() {
        scene.content.Write("assets/GameSettings.json", R"({"type": "GameSettingsDataHolder"})");
        // The record names its subtitle by key and carries no list of words, so whatever a
        // subtitle test shows must have come from the tables.
        scene.content.Write("assets/L01S01.json", R"({"type": "LevelDataHolder",
            "SceneName": "L01S01", "LevelSubtitledKey": "level.L01S01.subtitle"})");
        testing_support::WriteTextTables(scene.content, kTexts);
    }
    // The setting is written before the load, so the scene's texts come up in `language` from the
    // start. A failed load ends only this function, and the test goes on.
    void LoadIn(int language, const std::string& objects) {
        PlayerPrefs::SetInt("SystemLanguage", language);
        ASSERT_TRUE(scene.Load(std::string(kProvider) + "," + objects));
        scene.Step();
    }
    // The content errors of loading scene "S" written as `objects`.
    std::vector<engine::ContentError> LoadErrors(const std::string& objects) {
        scene.content.Write("scenes/S.json", R"({"objects": [)" + objects + "]}");
        std::vector<engine::ContentError> errors;
        // The load has to fail. The check is not fatal, so the errors still reach the caller,
        // which checks their number before it indexes them.
        EXPECT_FALSE(scene.rt.LoadSceneNow("S", &errors));
        return errors;
    }
    engine::Text* Text(const char* name) { return scene.Get<engine::Text>(name); }

    testing_support::SmallScene scene{"text-tables"};
};

// What the label must show once the setting holds `language`. The words come from the tables,
// while the size is the text's own 44 unless the translator lists another for that language.
struct LanguageCase {
    const char* name;
    int language;
    const char* words;
    int fontSize;
    Region region;
};

class KeyedTextTest : public TextTableTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(KeyedTextTest, ShowsTheLanguagesWordsAtItsSizeInItsFace) {
    const LanguageCase& c = GetParam();
    // The label starts in English whatever the case, so in the other four cases the words, size
    // and region can only have come from the refresh below. The English case checks that
    // refreshing into the same language changes nothing.
    LoadIn(0, kLabel);
    PlayerPrefs::SetInt("SystemLanguage", c.language);
    scene.Get<UITextTranslator>("Label")->RefreshText();
    EXPECT_EQ(Text("Label")->text(), c.words);
    EXPECT_EQ(Text("Label")->fontSize(), c.fontSize);
    EXPECT_EQ(Text("Label")->fontRegion(), c.region);
    // A word missing from a table would log an error as it fell back to English, so a clean log
    // shows that each language was served from its own table.
    EXPECT_EQ(scene.log.ErrorCount(), 0);
}

// Only Japanese has an entry in the label's `_fontSizes`, so it alone gets 36 and the rest keep
// 44. English leaves the region at Auto, and each other language selects its own.
INSTANTIATE_TEST_SUITE_P(
    Languages, KeyedTextTest,
    ::testing::Values(
        LanguageCase{"English", 0, "Retry", 44, Region::Auto},
        LanguageCase{"TraditionalChinese", 1, "重新挑戰", 44, Region::TraditionalChinese},
        LanguageCase{"SimplifiedChinese", 2, "重新挑战", 44, Region::SimplifiedChinese},
        LanguageCase{"JapaneseAtItsOwnSize", 3, "リトライ", 36, Region::Japanese},
        LanguageCase{"Korean", 4, "다시 하기", 44, Region::Korean}),
    testing_support::CaseName());

TEST_F(TextTableTest, ArgumentsFillAKeyedTextAcrossALanguageChange) {
    LoadIn(0, R"({"name": "Note", "id": "note", "components": [{"type": "Text"},
        {"type": "UITextTranslator", "_text": {"ref": "note", "component": "Text"},
         "_key": "hud.more"}]})");
    auto* note = scene.Get<UITextTranslator>("Note");
    // The text is filled at once, without a refresh: "{more} more for {rank}" becomes "25 more for
    // S".
    note->SetArguments({{"more", "25"}, {"rank", "S"}});
    EXPECT_EQ(Text("Note")->text(), "25 more for S");
    PlayerPrefs::SetInt("SystemLanguage", 3);
    // No arguments are given again here. The translator has to remember them and fill them into
    // the Japanese words.
    note->RefreshText();
    EXPECT_EQ(Text("Note")->text(), "あと 25 点で S");
    ASSERT_NE(note->WordsFor(SystemLanguage::日本語), nullptr);
    // WordsFor returns the words with their placeholders even while the label shows them filled.
    // Filling them in place would leave nothing for the next arguments to replace.
    EXPECT_EQ(*note->WordsFor(SystemLanguage::日本語), "あと {more} 点で {rank}")
        << "the table's words stay as written";
}

// Content not converted yet places converted templates: what it writes is what it means.
TEST_F(TextTableTest, WordsWrittenByThePlacingFileWinOverTheTemplatesKey) {
    scene.content.Write("templates/Label.json", R"({"name": "Label", "id": "label",
        "components": [{"type": "Text", "text": "Retry"}, {"type": "UITextTranslator",
        "_text": {"ref": "label", "component": "Text"}, "_key": "menu.retry"}]})");
    // The placed copy still has the template's `_key` and gains a list as well. In Japanese the
    // key would give "リトライ" at the text's own size; the list's fourth entry gives "もう一度" at 30, so
    // both words and size show which source won. The entries carry no language label, so their
    // position decides.
    LoadIn(3, R"({"place": "templates/Label.json", "name": "Placed", "overrides": [
        {"component": "UITextTranslator", "field": "_textInfoList", "value": [
          {"_textContent": "Again"}, {"_textContent": "再來"}, {"_textContent": "再来"},
          {"_textContent": "もう一度", "_fontSize": 30}, {"_textContent": "한 번 더"}]}]})");
    EXPECT_EQ(Text("Placed")->text(), "もう一度");
    EXPECT_EQ(Text("Placed")->fontSize(), 30);
    EXPECT_EQ(scene.log.ErrorCount(), 0);
}

TEST_F(TextTableTest, ALevelsSubtitleComesFromTheTablesByItsRecordsKey) {
    LoadIn(0, R"({"name": "Subtitle", "id": "sub", "components": [{"type": "Text"},
        {"type": "UILevelSubtitledController", "_levelData": {"asset": "assets/L01S01.json"},
         "_levelSubtitled": {"ref": "sub", "component": "Text"}}]})");
    EXPECT_EQ(Text("Subtitle")->text(), "First Light");
    PlayerPrefs::SetInt("SystemLanguage", 4);
    auto* controller = scene.Get<UILevelSubtitledController>("Subtitle");
    controller->RefreshText();
    EXPECT_EQ(Text("Subtitle")->text(), "첫 빛");
    EXPECT_EQ(Text("Subtitle")->fontRegion(), Region::Korean);
    // The setting is Korean at this point, yet Japanese is asked for and returned: the argument
    // decides, not the language being shown.
    EXPECT_EQ(
        *UILevelSubtitledController::WordsFor(*controller->LevelData(), SystemLanguage::日本語),
        "はじまりの光");
    EXPECT_EQ(scene.log.ErrorCount(), 0);
}

// Nothing is checked at the moment of showing that loading can check: a key no table can
// serve keeps the scene from loading, as any broken content does, and says where it is.
struct BrokenKeyCase {
    const char* name;
    const char* objects;  // scene S's objects
    const char* removed;  // a table file taken away first, if any
    // The file the first error must name. It is where the fault lies, which may be a table or a
    // level record and not the scene.
    const char* file;
    // The place inside that file, written as a JSON path; empty when the fault is the file as a
    // whole.
    const char* path;
    const char* message;
};

class BrokenKeyTest : public TextTableTest, public ::testing::WithParamInterface<BrokenKeyCase> {};

TEST_P(BrokenKeyTest, IsAContentErrorAtThePlaceThatNamesIt) {
    const BrokenKeyCase& c = GetParam();
    // This template has no key of its own, so a key on a placed copy can only come from the case's
    // override.
    scene.content.Write("templates/Label.json", R"({"name": "Label", "id": "label",
        "components": [{"type": "Text"}, {"type": "UITextTranslator",
        "_text": {"ref": "label", "component": "Text"}}]})");
    testing_support::TableTexts texts = kTexts;
    // The empty Japanese entry makes "menu.quit" a key that four languages have and Japanese
    // lacks, so naming it gives one error and not five.
    texts["menu.quit"] = {"Quit", "離開", "离开", "", "나가기"};
    testing_support::WriteTextTables(scene.content, texts);
    scene.content.Write("assets/L09S09.json", R"({"type": "LevelDataHolder",
        "SceneName": "L09S09", "StageObject": {"template": "templates/Label.json"},
        "LevelSubtitledKey": "menu.quit"})");
    // The file has to go after the tables are written, or writing them would bring it back.
    if (c.removed) std::filesystem::remove(scene.content.Root() + "/" + c.removed);
    const auto errors = LoadErrors(c.objects);
    std::string all;
    for (const auto& e : errors) all += e.ToString() + "\n";
    // A record that does not load is reported again by the scene that names it.
    ASSERT_EQ(errors.size(), std::string(c.file) == "assets/L09S09.json" ? 2u : 1u) << all;
    // The first error must be the fault itself. When a record is broken, the scene's report about
    // that record comes second.
    EXPECT_EQ(errors[0].file, c.file);
    EXPECT_EQ(errors[0].path, c.path);
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
}

// The label of the first case is component 1 because a Text stands before it; in "NotAKey" the
// translator is alone and is component 0. Two copies name "menu.retry" in the missing table case,
// yet a single error is expected, on the table file. A key with spaces is also reported once, for
// its form, and not once per language. The subtitle case goes through the level record, so it is
// the one with two errors.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenKeyTest,
    ::testing::Values(BrokenKeyCase{"MissingInOneLanguage",
                                    R"({"name": "L", "id": "l", "components": [{"type": "Text"},
                          {"type": "UITextTranslator", "_key": "menu.quit"}]})",
                                    nullptr, "scenes/S.json", "/objects/0/components/1/_key",
                                    "text \"menu.quit\" is missing in 日本語 (texts/ja.json)"},
                      BrokenKeyCase{"AMissingTableToldOnceNotPerKey",
                                    R"({"place": "templates/Label.json", "name": "P", "overrides": [
                          {"component": "UITextTranslator", "field": "_key",
                           "value": "menu.retry"}]},
                         {"place": "templates/Label.json", "name": "Q", "overrides": [
                          {"component": "UITextTranslator", "field": "_key",
                           "value": "menu.retry"}]})",
                                    "texts/en.json", "texts/en.json", "", "missing file"},
                      BrokenKeyCase{"NotAKey",
                                    R"({"name": "L", "components": [{"type": "UITextTranslator",
                          "_key": "Retry the level"}]})",
                                    nullptr, "scenes/S.json", "/objects/0/components/0/_key",
                                    "\"Retry the level\" is not"},
                      BrokenKeyCase{
                          "ASubtitleMissingInOneLanguage",
                          R"({"name": "Sub", "components": [{"type": "UILevelSubtitledController",
                          "_levelData": {"asset": "assets/L09S09.json"}}]})",
                          nullptr, "assets/L09S09.json", "/LevelSubtitledKey",
                          "text \"menu.quit\" is missing in 日本語"}),
    testing_support::CaseName());

// The template's translator is innocent here, so the path must lead to the override's value in the
// scene, where an editor of the content would have to change it.
TEST_F(TextTableTest, AKeyInAPlacedCopyIsReportedAtTheOverrideThatNamesIt) {
    scene.content.Write("templates/Label.json", R"({"name": "Label", "components": [
        {"type": "UITextTranslator"}]})");
    const auto errors = LoadErrors(R"({"place": "templates/Label.json", "name": "P",
        "overrides": [{"component": "UITextTranslator", "field": "_key", "value": "menu.gone"}]})");
    // No table has "menu.gone", so each of the five languages reports it. The check is fatal
    // because the loop uses the index both for the errors and for the language names.
    ASSERT_EQ(errors.size(), 5u) << "one per language";
    // Matching error i with language name i also fixes the order of the reports: English first,
    // Korean last.
    for (size_t i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(errors[i].file, "scenes/S.json");
        EXPECT_EQ(errors[i].path, "/objects/0/overrides/0/value");
        EXPECT_NE(
            errors[i].message.find(std::string("missing in ") + testing_support::kLanguageNames[i]),
            std::string::npos)
            << errors[i].message;
    }
}

// A faulty Japanese table and the single error that reading it must give. `path` is a place inside
// that table, empty when the whole file is at fault.
struct TableFaultCase {
    const char* name;
    const char* json;  // texts/ja.json
    bool readable;     // a table came of it at all
    const char* path;
    const char* message;
};

class TableFaultTest : public TextTableTest,
                       public ::testing::WithParamInterface<TableFaultCase> {};

TEST_P(TableFaultTest, NamesWhereTheTableIsWrongAndKeepsWhatIsRight) {
    const TableFaultCase& c = GetParam();
    // Replaces the good Japanese table the fixture wrote. No scene is loaded; the table is read
    // directly, so one bad file yields just its own error.
    scene.content.Write("texts/ja.json", c.json);
    TextTable::Texts texts;
    std::vector<engine::ContentError> errors;
    EXPECT_EQ(
        TextTable::Read(engine::ContentCache::Of(scene.rt), SystemLanguage::日本語, texts, errors),
        c.readable);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "texts/ja.json");
    EXPECT_EQ(errors[0].path, c.path);
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
    if (c.readable) {
        // Each readable case holds "menu.yes" beside its fault. Had the entry been dropped, the
        // lookup would add an empty string and the comparison would fail.
        EXPECT_EQ(texts["menu.yes"], "はい") << "the entries that are fine stay";
    }
}

// The first three cases leave no object of texts to read, so no table comes of them. In the others
// the fault is a wrong language name, an extra field or one bad entry: it is reported at its own
// path and the rest is kept. For example, the number 2 under "menu.no" is an error at
// "/texts/menu.no", while "menu.yes" is still read.
INSTANTIATE_TEST_SUITE_P(
    Faults, TableFaultTest,
    ::testing::Values(
        TableFaultCase{"NotJson", R"({"language": "日本語", "texts": {)", false, "", "JSON"},
        TableFaultCase{"NotAnObject", R"(["はい"])", false, "", "expected an object holding"},
        TableFaultCase{"TextsNotAnObject", R"({"language": "日本語", "texts": ["はい"]})", false,
                       "/texts", "expected an object of key to text, found array"},
        TableFaultCase{"AnotherLanguagesName",
                       R"({"language": "English", "texts": {"menu.yes": "はい"}})", true,
                       "/language", "expected \"日本語\", the language texts/ja.json is for"},
        TableFaultCase{"AnUnknownField",
                       R"({"language": "日本語", "note": "", "texts": {"menu.yes": "はい"}})", true,
                       "/note", "unknown field"},
        TableFaultCase{"ANumberForAText",
                       R"({"language": "日本語", "texts": {"menu.yes": "はい", "menu.no": 2}})",
                       true, "/texts/menu.no", "expected a text, found integer"},
        TableFaultCase{"AnEmptyText",
                       R"({"language": "日本語", "texts": {"menu.yes": "はい", "menu.no": ""}})",
                       true, "/texts/menu.no", "an empty text"},
        TableFaultCase{"ASentenceForAKey",
                       R"({"language": "日本語", "texts": {"menu.yes": "はい", "No way": "x"}})",
                       true, "/texts/No way", "\"No way\" is not"}),
    testing_support::CaseName());

TEST(TextTableKeyTest, AKeyIsDottedPartsOfLettersDigitsUnderscoresAndDashes) {
    // "a_b" shows that one part without a dot is enough, and "level.L01S02.subtitle" that capitals
    // are allowed.
    for (const char* key : {"menu.retry", "level.L01S02.subtitle", "hud.lives-left", "a_b"})
        EXPECT_EQ(TextTable::KeyProblem(key), "") << key;
    // Empty parts fail wherever they stand: at the start, at the end or between two dots. "menü"
    // shows that only plain letters count, and the 81 letters, each of them allowed, can fail only
    // by their number. The list is typed because it mixes literals with a built string.
    for (const std::string& key :
         std::vector<std::string>{"", ".menu", "menu.", "menu..retry", "menu retry", "menü",
                                  "menu/retry", std::string(81, 'a')})
        EXPECT_NE(TextTable::KeyProblem(key), "") << key;
}

TEST_F(TextTableTest, AWordMissingAtRunTimeShowsEnglishWithOneErrorLine) {
    // Replaces the fixture's tables, leaving "menu.retry" without Japanese or Korean words.
    testing_support::WriteTextTables(scene.content,
                                     {{"menu.retry", {"Retry", "重新挑戰", "重新挑战", "", ""}}});
    // The scene names no key, so the check made at loading finds nothing to refuse and the gap is
    // met only by the lookups below.
    LoadIn(0, "{\"name\": \"Empty\"}");
    const TextTable& table = TextTable::Current();
    // The language is passed in, so Japanese is looked up although the setting is English. "Probe"
    // is the name the error line puts before its message, to tell who asked.
    const std::string* words = table.Lookup("menu.retry", SystemLanguage::日本語, "Probe");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(*words, "Retry");
    // With no English words to fall back on, the result is null, so a caller must check it before
    // use.
    EXPECT_EQ(table.Lookup("menu.gone", SystemLanguage::한국어, "Probe"), nullptr);
    // One line for each of the two lookups: the first for the fallback to English, the second for
    // having no words at all.
    EXPECT_EQ(scene.log.ErrorCount(), 2);
    EXPECT_EQ(testing_support::ErrorsMentioning(
                  scene.log,
                  "Probe: text \"menu.retry\" is missing in 日本語 (texts/ja.json); it "
                  "shows the English text"),
              1);
    EXPECT_EQ(testing_support::ErrorsMentioning(scene.log, "English has none either"), 1);
}

}  // namespace
