// tools/texts/extract.py, run as an author runs it on content written before the language
// tables: every text written per language moves into the tables, the files keep their
// layout around what moved, the result passes the content check, and a second run (or a
// run after content merged from elsewhere) adds only what is new.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunBinary.h"
#include "support/TestContent.h"
#include "support/TextTables.h"

namespace {

using nlohmann::json;

int RunExtract(const std::vector<std::string>& args, std::string* output) {
    std::vector<std::string> all = {std::string(DUNMERE_TOOLS_DIR) + "/texts/extract.py"};
    all.insert(all.end(), args.begin(), args.end());
    return testing_support::RunProgram(DUNMERE_PYTHON3, all, output);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A label template with a Japanese size of its own, a scene that places a panel and fills
// its heading by override (in Retry's very words, so they share a key) with a size too,
// a level record, and a table already holding a different "menu.retry".
const char* kLabel = R"({
  "name": "Label",
  "id": "label",
  "components": [
    {"type": "Text", "text": "Retry", "fontSize": 56},
    {
      "type": "UITextTranslator",
      "_text": {"ref": "label", "component": "Text"},
      "_textInfoList": [
        {"_language": "English", "_textContent": "Retry"},
        {"_language": "繁體中文", "_textContent": "重新挑戰"},
        {"_language": "简体中文", "_textContent": "重新挑战"},
        {"_language": "日本語", "_textContent": "リトライ", "_fontSize": 44},
        {"_language": "한국어", "_textContent": "다시 하기"}
      ]
    }
  ]
}
)";

const char* kPanel = R"({"name": "Panel", "children": [{"name": "Heading", "id": "h",
    "components": [{"type": "Text"}, {"type": "UITextTranslator",
    "_text": {"ref": "h", "component": "Text"}}]}]})";

const char* kScene = R"({
  "objects": [
    {"place": "templates/UI/Labels/Retry.json", "name": "RetryLabel"},
    {
      "place": "templates/Panel.json",
      "name": "Panel_Welcome",
      "overrides": [
        {
          "path": "Heading",
          "component": "UITextTranslator",
          "field": "_textInfoList",
          "value": [
            {"_language": "English", "_textContent": "Welcome to {name}, the mere"},
            {"_language": "繁體中文", "_textContent": "歡迎來到 {name}"},
            {"_language": "简体中文", "_textContent": "欢迎来到 {name}"},
            {"_language": "日本語", "_textContent": "{name} へようこそ", "_fontSize": 40},
            {"_language": "한국어", "_textContent": "{name}에 어서 오세요"}
          ]
        }
      ]
    }
  ]
}
)";

const char* kRecord = R"({
  "type": "LevelDataHolder",
  "SceneName": "L01S01",
  "StageObject": {"template": "templates/Panel.json"},
  "LevelSubtitledList": ["First Light", "初光", "初光", "はじまりの光", "첫 빛"]
}
)";

class ExtractTextsTest : public ::testing::Test {
protected:
    ExtractTextsTest() {
        content.Write("project.json", R"({"scenes": ["S"]})");
        content.Write("templates/UI/Labels/Retry.json", kLabel);
        content.Write("templates/Panel.json", kPanel);
        content.Write("scenes/S.json", kScene);
        content.Write("assets/L01S01.json", kRecord);
        testing_support::WriteTextTables(
            content, {{"menu.retry", {"Retry!", "重來", "重来", "もう一回", "다시"}}});
    }
    json Read(const std::string& file) {
        return json::parse(ReadFile(content.Root() + "/" + file));
    }
    std::string Table(int language, const std::string& key) {
        const json table = Read(testing_support::kTableFiles[language]);
        EXPECT_EQ(table["language"], testing_support::kLanguageNames[language]);
        return table["texts"].value(key, "");
    }

    testing_support::TempContent content{"extract-texts"};
};

TEST_F(ExtractTextsTest, MovesEveryTextIntoTheTablesAndLeavesAKeyWhereItWas) {
    std::string out;
    ASSERT_EQ(RunExtract({"--check", "--content", content.Root()}, &out), 1);
    for (const char* named :
         {"templates/UI/Labels/Retry.json: /components/1/_textInfoList",
          "scenes/S.json: /objects/1/overrides/0/value", "assets/L01S01.json: /LevelSubtitledList"})
        EXPECT_NE(out.find(named), std::string::npos) << named << " in:\n" << out;

    ASSERT_EQ(RunExtract({"--content", content.Root()}, &out), 0) << out;
    const json label = Read("templates/UI/Labels/Retry.json")["components"][1];
    EXPECT_EQ(label["_key"], "menu.retry-2") << "menu.retry holds other words";
    EXPECT_EQ(label["_fontSizes"], json::parse(R"([{"_language": "日本語", "_fontSize": 44}])"));
    EXPECT_FALSE(label.contains("_textInfoList"));
    const json overrides = Read("scenes/S.json")["objects"][1]["overrides"];
    ASSERT_EQ(overrides.size(), 2u) << overrides.dump();
    EXPECT_EQ(overrides[0], json::parse(R"({"path": "Heading", "component": "UITextTranslator",
        "field": "_key", "value": "s.welcome-to-the-mere"})"));
    EXPECT_EQ(overrides[1], json::parse(R"({"path": "Heading", "component": "UITextTranslator",
        "field": "_fontSizes", "value": [{"_language": "日本語", "_fontSize": 40}]})"));
    EXPECT_EQ(Read("assets/L01S01.json")["LevelSubtitledKey"], "level.L01S01.subtitle");

    EXPECT_EQ(Table(0, "menu.retry"), "Retry!") << "what the table held stays";
    EXPECT_EQ(Table(3, "menu.retry-2"), "リトライ");
    EXPECT_EQ(Table(4, "s.welcome-to-the-mere"), "{name}에 어서 오세요");
    EXPECT_EQ(Table(1, "level.L01S01.subtitle"), "初光");

    // Only what moved changed: the lines around it are as they were written.
    const std::string written = ReadFile(content.Root() + "/templates/UI/Labels/Retry.json");
    EXPECT_NE(written.find("    {\"type\": \"Text\", \"text\": \"Retry\", \"fontSize\": 56},\n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("      \"_key\": \"menu.retry-2\",\n      \"_fontSizes\": "),
              std::string::npos)
        << written;

    EXPECT_EQ(RunExtract({"--check", "--content", content.Root()}, &out), 0) << out;
    // The unused "menu.retry" the table held before is the one thing the check finds.
    EXPECT_EQ(testing_support::RunDunmere({"--check-content", "--content", content.Root()}, &out),
              1);
    EXPECT_NE(out.find("texts/en.json: /texts/menu.retry: text \"menu.retry\" is named by no"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("5 content problem(s)"), std::string::npos) << out;
}

TEST_F(ExtractTextsTest, ASecondRunAddsOnlyWhatIsNewAndReusesTheKeyOfTheSameWords) {
    std::string out;
    ASSERT_EQ(RunExtract({"--content", content.Root()}, &out), 0) << out;
    const std::string tables = ReadFile(content.Root() + "/texts/ja.json");
    const std::string scene = ReadFile(content.Root() + "/scenes/S.json");
    ASSERT_EQ(RunExtract({"--content", content.Root()}, &out), 0) << out;
    EXPECT_NE(out.find("0 text(s) moved"), std::string::npos) << out;
    EXPECT_EQ(ReadFile(content.Root() + "/texts/ja.json"), tables);
    EXPECT_EQ(ReadFile(content.Root() + "/scenes/S.json"), scene);

    // Content merged from elsewhere, still written the old way, with Retry's words again.
    content.Write("templates/UI/Labels/Again.json", kLabel);
    ASSERT_EQ(RunExtract({"--content", content.Root()}, &out), 0) << out;
    EXPECT_NE(out.find("templates/UI/Labels/Again.json: /components/1/_textInfoList -> "
                       "menu.retry-2"),
              std::string::npos)
        << out;
    EXPECT_EQ(ReadFile(content.Root() + "/texts/ja.json"), tables) << "no new text";
}

// Whatever was merged in written the older way is converted before it ships.
TEST(ShippedTexts, AreAllInTheLanguageTables) {
    std::string out;
    EXPECT_EQ(RunExtract({"--check", "--content", DUNMERE_CONTENT_DIR}, &out), 0)
        << out << "run tools/texts/extract.py";
}

}  // namespace
