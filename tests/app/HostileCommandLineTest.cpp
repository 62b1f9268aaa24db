// Command lines and scenario files built to break a run: a value that would
// wrap or make no sense is refused with exit 2 and names its field; a run that
// cannot start says why, in its report too; no display means no window.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/JsonFile.h"
#include "support/RunBinary.h"
#include "support/TestContent.h"

using nlohmann::json;
using testing_support::FreshDir;
using testing_support::ReadJson;
using testing_support::RunDunmere;
using testing_support::WriteText;

namespace {

namespace fs = std::filesystem;

// A command line that must be refused. A case fills either args or scenario: option cases carry
// their own --headless and leave scenario empty, while scenario cases leave args empty and let the
// test add the options that point at the written file.
struct Refusal {
    std::string name;
    std::vector<std::string> args;
    std::string scenario;  // written to s.json and passed with --scenario when not empty
    // Looked for as a substring of the output, so a message may be given in part: the unknown key
    // case stops in the middle of the list of known keys.
    std::string says;
    // The default lets the cases without a second file stop after four values. The scenarios refer
    // to it by the relative name other.json, so it has to lie in the same folder as s.json.
    std::string replayed = "";  // written beside it as other.json
};

class RefusedValues : public ::testing::TestWithParam<Refusal> {};

// Each case runs the real program once in its own arguments and checks both the exit code and the
// message. Both checks are EXPECT, so a wrong code still shows whether the field was named.
TEST_P(RefusedValues, ExitTwoNamingTheField) {
    auto dir = FreshDir("refused");
    std::vector<std::string> args = GetParam().args;
    // The file name is fixed by the "replay" value in the cases; changing it here alone would turn
    // their expected messages into ones about a missing file.
    if (!GetParam().replayed.empty()) WriteText(dir / "other.json", GetParam().replayed);
    if (!GetParam().scenario.empty()) {
        WriteText(dir / "s.json", GetParam().scenario);
        args.insert(args.end(), {"--headless", "--scenario", (dir / "s.json").string()});
    }
    std::string out;
    EXPECT_EQ(RunDunmere(args, &out), 2) << out;
    EXPECT_NE(out.find(GetParam().says), std::string::npos) << out;
}

// The large integers are picked to look valid once cut to 32 bits: 4294967297 would wrap to 1, an
// allowed fps, and 4294967296 to 0, an allowed seed, so the range has to be checked before
// narrowing. 2147483648 is one past the largest int. Spaces, a plus, hex, nan and inf are forms
// strtod accepts, so the options need a stricter reading than that. Columns count from 1: in
// {"seconds": 1e999} the number starts at 13, and of 100 opening brackets the 65th is the first
// past 64 levels.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedValues,
    ::testing::Values(
        Refusal{"FpsPastThirtyTwoBits",
                {},
                R"({"fps": 4294967297})",
                "/fps: expected a whole number from 1 to 1000, found 4294967297"},
        Refusal{"SeedPastThirtyTwoBits",
                {},
                R"({"seed": 4294967296})",
                "/seed: expected a whole number from 0 to 4294967295, found 4294967296"},
        Refusal{"PrefsIntegerPastThirtyTwoBits",
                {},
                R"({"prefs": {"Coins": 4294967296}})",
                "/prefs/Coins: expected a whole number from -2147483648 to 2147483647"},
        Refusal{"ScreenWidthPastAnInt",
                {},
                R"({"screen": [2147483648, 1920]})",
                "/screen/0: expected a whole number from 1 to 8192, found 2147483648"},
        Refusal{"PointerPastAnyScreen",
                {},
                R"({"input": [{"at": 0, "down": [1e300, 5]}]})",
                "/input/0/down/0: expected a number from -1000000 to 1000000"},
        Refusal{"KeyNameThatNamesNoKey",
                {},
                R"({"input": [{"at": 0, "key": "Escpe"}]})",
                "/input/0/key: unknown key 'Escpe' (Escape, Menu, Space, Return, Keypad0"},
        Refusal{"PointerUpThatIsNotTrue",
                {},
                R"({"input": [{"at": 0, "up": false}]})",
                "/input/0/up: expected true or [x, y], found bool"},
        Refusal{"ScenarioNumberPastADouble",
                {},
                R"({"seconds": 1e999})",
                "s.json: /: line 1, column 13: the number 1e999 is too large"},
        Refusal{"ScenarioNestedTooDeep",
                {},
                R"({"watch": )" + std::string(100, '[') + "}",
                "nested deeper than 64 levels"},
        Refusal{"ReplayNestedTooDeep",
                {},
                R"({"input": [{"scene": "L01S01", "replay": "other.json"}]})",
                "other.json: /: line 1, column 65: nested deeper than 64 levels",
                std::string(100, '[')},
        Refusal{"ReplayWithAKeyOfNoKey",
                {},
                R"({"input": [{"scene": "L01S01", "replay": "other.json"}]})",
                "other.json: /input/0/key: unknown key 'Enter'",
                R"({"input": [{"at": 1, "key": "Enter"}]})"},
        Refusal{"SecondsNotANumber",
                {"--headless", "--seconds", "nan"},
                "",
                "--seconds wants 0 to 36000, got nan"},
        Refusal{"SecondsInHex",
                {"--headless", "--seconds", "0x10"},
                "",
                "--seconds wants 0 to 36000, got 0x10"},
        Refusal{"SecondsAfterASpace",
                {"--headless", "--seconds", " 1"},
                "",
                "--seconds wants 0 to 36000, got  1"},
        Refusal{"SecondsWithAPlus",
                {"--headless", "--seconds", "+1"},
                "",
                "--seconds wants 0 to 36000, got +1"},
        Refusal{"SecondsInfinite",
                {"--headless", "--seconds", "inf"},
                "",
                "--seconds wants 0 to 36000, got inf"},
        Refusal{
            "FpsWithAPlus", {"--headless", "--fps", "+30"}, "", "--fps wants 1 to 1000, got +30"},
        Refusal{"SeedAfterASpace",
                {"--headless", "--seed", " 7"},
                "",
                "--seed wants a non-negative integer, got  7"},
        Refusal{"SecondsPastTheLimit",
                {"--headless", "--seconds", "1e400"},
                "",
                "--seconds wants 0 to 36000, got 1e400"},
        Refusal{"FpsOptionPastThirtyTwoBits",
                {"--headless", "--fps", "4294967297"},
                "",
                "--fps wants 1 to 1000, got 4294967297"},
        Refusal{"SeedOptionPastThirtyTwoBits",
                {"--headless", "--seed", "4294967296"},
                "",
                "--seed wants a non-negative integer, got 4294967296"},
        Refusal{"ScreenPastTheFrameBufferCap",
                {"--headless", "--screen", "100000x100000", "--screenshot", "shot.png"},
                "",
                "--screen wants each side 1 to 8192 pixels, got 100000x100000"},
        Refusal{"ScreenPastAnInt",
                {"--headless", "--screen", "2147483648x10"},
                "",
                "--screen wants WxH, got 2147483648x10"}),
    testing_support::CaseName());

// A run whose arguments are well formed but whose content cannot be started, which ends in exit 1
// where a refused value ends in 2.
struct StartFailure {
    std::string name;
    // Pairs of a path relative to the content folder and the text of that file. Left empty, no
    // --content is passed and the program uses the content it finds by itself.
    std::vector<std::pair<std::string, std::string>> content;  // a content folder of its own
    std::string scene;
    std::string says;  // in the output and in the report's log
};

class StartFailures : public ::testing::TestWithParam<StartFailure> {};

// The same reason has to reach two places: the printed output, and an error line in the log of a
// report that is still written although no frame was played.
TEST_P(StartFailures, PrintTheContentErrorAndReportWhy) {
    auto dir = FreshDir("start-failure");
    std::vector<std::string> args = {"--headless", "--scene", GetParam().scene, "--report",
                                     (dir / "r.json").string()};
    if (!GetParam().content.empty()) {
        for (const auto& [path, text] : GetParam().content) {
            // A path such as scenes/Broken.json needs its scenes folder made first; for
            // project.json the parent is the content folder itself.
            fs::create_directories((dir / "content" / path).parent_path());
            WriteText(dir / "content" / path, text);
        }
        args.insert(args.end(), {"--content", (dir / "content").string()});
    }
    std::string out;
    EXPECT_EQ(RunDunmere(args, &out), 1);
    EXPECT_NE(out.find(GetParam().says), std::string::npos) << out;
    EXPECT_NE(out.find("dunmere: the "), std::string::npos) << out;
    json report = ReadJson(dir / "r.json");
    EXPECT_EQ(report["frames"], 0);
    // This has to be an ASSERT: on a report without the key, the next line would read a null as a
    // string, and the JSON library throws on that.
    ASSERT_TRUE(report.contains("error"));
    EXPECT_NE(report["error"].get<std::string>().find("could not"), std::string::npos);
    // The level and the text must match on one and the same line; an error line about something
    // else does not count. Gathering with |= keeps a match when later lines differ.
    bool logged = false;
    for (auto& line : report["log"])
        logged |= line["level"] == "error" &&
                  line["text"].get<std::string>().find(GetParam().says) != std::string::npos;
    EXPECT_TRUE(logged) << report["log"].dump(1);
}

// The cases fail at different depths. UnknownScene asks the program's own content for a scene it
// does not have. BrokenScene lists its scene in a valid project, so the error comes from the scene
// file, where a name is the number 1. BrokenProject fails in project.json already, so its scene
// name plays no part.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartFailures,
    ::testing::Values(
        StartFailure{"UnknownScene", {}, "Nowhere", "scenes/Nowhere.json: /: missing file"},
        StartFailure{"BrokenScene",
                     {{"project.json", R"({"scenes": ["Broken"]})"},
                      {"scenes/Broken.json", R"({"objects": [{"name": 1}]})"}},
                     "Broken",
                     "scenes/Broken.json: /objects/0: expected an object with a \"name\" string"},
        StartFailure{"BrokenProject",
                     {{"project.json", R"({"scenes": 5})"}},
                     "Anything",
                     "project.json: /scenes: expected a list"}),
    testing_support::CaseName());

// A write that fails, at its last flush too (a full disk), is an error line and
// exit 1, never exit 0 with an empty file.
class FullDisk : public ::testing::TestWithParam<std::string> {};

// /dev/full is a Linux device that can be opened, but whose writes fail with "No space left on
// device". A small output may fit whole in a stream's buffer and fail only when flushed, so
// success can be reported only after the flush has been checked. The parameter is the option
// placed just before the path.
TEST_P(FullDisk, FailsTheRunAndSaysWhichFile) {
    std::string out;
    EXPECT_EQ(RunDunmere({"--headless", "--scene", "CoreSample", "--seconds", "0.1", GetParam(),
                          "/dev/full"},
                         &out),
              1)
        << out;
    EXPECT_NE(out.find("/dev/full"), std::string::npos) << out;
    EXPECT_NE(out.find("No space left on device"), std::string::npos) << out;
}

// Test names may hold only letters, digits and underscores, so the two leading hyphens are cut:
// --report becomes report.
INSTANTIATE_TEST_SUITE_P(Outputs, FullDisk, ::testing::Values("--report", "--screenshot"),
                         [](const auto& info) { return info.param.substr(2); });

// Paths the system refuses to look at: each ends in a clear line and exit 1, never in an
// exception thrown out of the file system library.
struct UnreadablePath {
    std::string name;
    // A function and not a list, because the paths depend on a folder that exists only once the
    // test runs, while the cases are built before that. Calling it also creates the files the case
    // needs.
    std::function<std::vector<std::string>(const fs::path& dir)> args;  // made in `dir`
    // Each text must appear somewhere in the output. A message is split or started late where it
    // would contain the test's own folder, which differs between machines.
    std::vector<std::string> says;
};

class UnreadablePaths : public ::testing::TestWithParam<UnreadablePath> {};

TEST_P(UnreadablePaths, ExitOneWithALineNamingThePath) {
    auto dir = FreshDir("unreadable");
    std::string out;
    EXPECT_EQ(RunDunmere(GetParam().args(dir), &out), 1) << out;
    for (const std::string& line : GetParam().says)
        EXPECT_NE(out.find(line), std::string::npos) << line << " in:\n" << out;
    // The C++ runtime prints "terminate called" when an exception goes uncaught, so this tells a
    // crash from an error that was handled.
    EXPECT_EQ(out.find("terminate called"), std::string::npos) << out;
}

std::string ContentLinkingToItself(const fs::path& dir) {
    fs::create_directories(dir / "content");
    fs::create_symlink("project.json", dir / "content/project.json");
    return (dir / "content").string();
}

// A single name of 5000 characters exceeds both Linux limits, 255 bytes for a name and 4096 for a
// path. Nothing is created; just asking about the path fails.
std::string ContentPastTheSystem(const fs::path& dir) {
    return (dir / std::string(5000, 'c')).string();
}

// Each bad content folder is tried both by playing and by --check-content, since the two word
// their errors differently and must both turn the system's refusal into a message.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadablePaths,
    ::testing::Values(
        UnreadablePath{"PlayingAProjectThatLinksToItself",
                       [](const fs::path& d) -> std::vector<std::string> {
                           return {"--headless", "--content", ContentLinkingToItself(d)};
                       },
                       {"(project.json cannot be read: Too many levels of symbolic links)"}},
        UnreadablePath{"CheckingAProjectThatLinksToItself",
                       [](const fs::path& d) -> std::vector<std::string> {
                           return {"--check-content", "--content", ContentLinkingToItself(d)};
                       },
                       {"project.json: /: refused", "Too many levels of symbolic links"}},
        UnreadablePath{"PlayingContentPastThePathLimit",
                       [](const fs::path& d) -> std::vector<std::string> {
                           return {"--headless", "--content", ContentPastTheSystem(d)};
                       },
                       {"bytes)' (project.json cannot be read: File name too long)"}},
        UnreadablePath{
            "CheckingContentPastThePathLimit",
            [](const fs::path& d) -> std::vector<std::string> {
                return {"--check-content", "--content", ContentPastTheSystem(d)};
            },
            {"project.json: /: refused", "bytes)' cannot be resolved: File name too long"}},
        UnreadablePath{"LevelCardsIntoAFolderUnderAFile",
                       [](const fs::path& d) -> std::vector<std::string> {
                           // A plain file stands where a parent folder is needed, so making
                           // file/cards below it fails whatever rights the user has.
                           WriteText(d / "file", "not a folder");
                           return {"--render-level-cards", (d / "file/cards").string()};
                       },
                       {"--render-level-cards: cannot make the folder", "Not a directory"}}),
    testing_support::CaseName());

// SDL_VIDEODRIVER is listed along with the two display variables because it can select a driver
// that needs no display, and the run would then not fail as expected.
TEST(WindowMode, WithoutADisplaySaysSoAndSuggestsHeadless) {
    std::string out;
    // --seconds bounds the run should a window open after all.
    int status = testing_support::RunDunmereWithout(
        {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {"--seconds", "1"}, &out);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("No display to open a window on"), std::string::npos) << out;
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
}

}  // namespace
