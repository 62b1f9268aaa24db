/*
 * These tests run the built binary as a separate process and judge it by its exit status, its
 * printed text and the result file a scenario run writes. The scenario tests write a JSON scenario
 * into a fresh folder, play it and read back the frames, prefs, log and watched objects. The table
 * of bad runs pins the exit status and message for each kind of failure, and the last test checks
 * the content the binary finds without being given a folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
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
using testing_support::RunScenario;
using testing_support::WriteText;

namespace {

TEST(CoreSampleScenario, TwoSecondsAtSixtyFpsReportsFramesPrefsLogAndWatch) {
    auto dir = FreshDir("scenario-core");
    WriteText(
        dir / "s.json",
        R"({"scene": "CoreSample", "seconds": 2, "fps": 60, "prefs": {"LaunchCount": 4, "Player": "Ann"},
                                  "watch": ["Counter", "Missing"]})");
    ASSERT_EQ(RunScenario(dir / "s.json", dir / "r.json"), 0);
    json r = ReadJson(dir / "r.json");
    // Two seconds at 60 frames a second make 120 frames.
    EXPECT_EQ(r["frames"], 120);
    EXPECT_DOUBLE_EQ(r["seconds"].get<double>(), 2.0);
    EXPECT_EQ(r["scene"], "CoreSample");
    // The scenario's prefs, merged with what the scene wrote.
    EXPECT_EQ(r["prefs"]["Player"], "Ann");
    // The scenario starts the count at 4 and the scene adds one for this launch, so both the
    // stored value and the first log line say 5. Player is not touched by the run and must come
    // through unchanged.
    EXPECT_EQ(r["prefs"]["LaunchCount"], 5);
    EXPECT_EQ(r["prefs"]["Beats"], 3);
    EXPECT_EQ(r["prefs"]["LastAnnounce"], "Counter");
    std::vector<std::string> lines;
    for (auto& l : r["log"]) lines.push_back(l["text"]);
    // The whole list is compared, so an extra line or a changed order fails as well: Announce has
    // to fall between the first and second beat.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Launch 5", "Beat 1", "Announce", "Beat 2", "Beat 3"}));
    EXPECT_EQ(r["watch"]["Counter"]["position"], json::array({0.0, 2.0}));
    EXPECT_TRUE(r["watch"]["Missing"].is_null());
}

TEST(CoreSampleScenario, GarbagePrefsFileIsMovedAsideAndTheRunStartsFromDefaults) {
    auto dir = FreshDir("scenario-garbage");
    // The text does not begin with the header of an SQLite database, so the file cannot be opened
    // as one.
    WriteText(dir / "prefs.db", std::string(4096, '\x5a') + "definitely not sqlite");
    WriteText(dir / "s.json", R"({"scene": "CoreSample", "seconds": 0.5})");
    ASSERT_EQ(RunScenario(dir / "s.json", dir / "r.json", {"--prefs", (dir / "prefs.db").string()}),
              0);
    json r = ReadJson(dir / "r.json");
    EXPECT_EQ(r["prefs"]["LaunchCount"], 1) << "defaults: this is the first launch";
    int errors = 0;
    // Each comparison adds 0 or 1, which makes this a count of error lines. The bad file must be
    // told exactly once, and the run must still end with status 0.
    for (auto& l : r["log"]) errors += l["level"] == "error";
    EXPECT_EQ(errors, 1);
    int movedAside = 0;
    // rfind with position 0 matches only at the start of the name, so this counts files by their
    // prefix and leaves the rest of the name open.
    for (auto& e : std::filesystem::directory_iterator(dir))
        movedAside += e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0;
    EXPECT_EQ(movedAside, 1);
    // The new database kept the run's writes.
    WriteText(dir / "s2.json", R"({"scene": "CoreSample", "seconds": 0.1})");
    // The same prefs path is used again: the first run stored 1, so this one must reach 2. A count
    // of 1 would mean the writes were lost with the bad file.
    ASSERT_EQ(
        RunScenario(dir / "s2.json", dir / "r2.json", {"--prefs", (dir / "prefs.db").string()}), 0);
    EXPECT_EQ(ReadJson(dir / "r2.json")["prefs"]["LaunchCount"], 2);
}

// One failing call of the binary. The exit status tells the kind of failure: 2 for options or a
// scenario that cannot be accepted, 1 for a scene that does not load, and 3 for a run that played
// but missed the rank it was to earn.
struct BadRun {
    const char* name;
    std::vector<std::string> args;
    const char* scenario;  // written to s.json when not null
    int status;
    const char* says;
};

class CommandLineErrors : public ::testing::TestWithParam<BadRun> {};

TEST_P(CommandLineErrors, ExitNonZeroWithAMessage) {
    auto dir = FreshDir("cli-errors");
    std::vector<std::string> args = GetParam().args;
    // A case without a scenario runs on its options alone. For the others the file's path is only
    // known here, so the option is added after the case's own arguments.
    if (GetParam().scenario) {
        WriteText(dir / "s.json", GetParam().scenario);
        args.insert(args.end(), {"--scenario", (dir / "s.json").string()});
    }
    std::string out;
    EXPECT_EQ(RunDunmere(args, &out), GetParam().status);
    // The expected text is only a part of the output, so a case can name the telling words and
    // leave out the paths around them.
    EXPECT_NE(out.find(GetParam().says), std::string::npos) << out;
}

// Scenario mistakes are told with a pointer to the place: the misspelt key secnds gives /secnds,
// and a touch with one coordinate in place of two gives /input/0/down. MissingScene and
// RankFallsShort have well-formed scenarios, so they fail later, with statuses 1 and 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrors,
    ::testing::Values(
        BadRun{"UnknownOption", {"--fly"}, nullptr, 2, "unknown option"},
        BadRun{"BadScreen", {"--headless", "--screen", "wide"}, nullptr, 2, "--screen wants WxH"},
        BadRun{"BadScenarioKey", {"--headless"}, R"({"secnds": 2})", 2, "/secnds: unknown key"},
        BadRun{"BadInput",
               {"--headless"},
               R"({"input": [{"at": 1, "down": [1]}]})",
               2,
               "/input/0/down: expected [x, y]"},
        BadRun{"BadExpectation",
               {"--headless"},
               R"({"expect": {"rank": "Z"}})",
               2,
               "/expect: expected {\"rank\": \"S\"}"},
        BadRun{"RankFallsShort",
               {"--headless"},
               R"({"scene": "L01S01", "seconds": 1, "expect": {"rank": "S"}})",
               3,
               "The run of L01S01 was to earn rank S and earned None"},
        BadRun{"NoJobs", {"--solve", "L01S01", "--jobs", "0"}, nullptr, 2, "--jobs wants"},
        BadRun{"SolveNowhere",
               {"--solve", "Nowhere", "--jobs", "1", "--seconds", "1"},
               nullptr,
               1,
               "Nowhere does not load"},
        BadRun{"UntilBothSceneAndRequest",
               {"--headless"},
               R"({"until": {"scene": "A", "requested": "B"}})",
               2,
               "/until: expected {\"scene\": NAME} or {\"requested\": NAME}"},
        BadRun{"MissingScene",
               {"--headless", "--scene", "Nowhere"},
               R"({"seconds": 1})",
               1,
               "scenes/Nowhere.json: /: missing file"},
        BadRun{"ReplayWithoutItsScene",
               {"--headless"},
               R"({"input": [{"replay": "Other.json"}]})",
               2,
               "/input/0: a replay needs the scene it starts with"},
        BadRun{"ReplayOfAMissingFile",
               {"--headless"},
               R"({"input": [{"scene": "L01S01", "replay": "Nowhere.json"}]})",
               2,
               "/input/0/replay: cannot open"},
        BadRun{"VisitWithoutAScene",
               {"--headless"},
               R"({"input": [{"at": 1, "visit": 2, "key": "Escape"}]})",
               2,
               "/input/0/visit: a visit needs a scene"}),
    testing_support::CaseName());

// Without --content the binary checks its default content. One problem anywhere in it fails this
// test, and the output is printed to show which.
TEST(ShippedContent, EverySceneTemplateAndAssetLoads) {
    std::string out;
    EXPECT_EQ(RunDunmere({"--check-content"}, &out), 0) << out;
}

}  // namespace
