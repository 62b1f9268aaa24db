#include <gtest/gtest.h>

#include <string>

#include "support/RunBinary.h"
#include "support/TestContent.h"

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

}  // namespace
