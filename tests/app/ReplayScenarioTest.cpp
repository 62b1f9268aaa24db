// Replays end to end through the real binary: a run recorded headless plays again
// with --replay to the same frame of the goal, score, rank and state; a replay that
// was tampered with is caught, a broken file is refused naming its field, and a
// stored run given to --replay plays as the scenario it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/JsonFile.h"
#include "support/RunBinary.h"
#include "support/ShippedScenario.h"
#include "support/TestContent.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The scenarios directory is a sibling of the test data, reached by dropping the last part of
// DUNMERE_TEST_DATA. That path must not end in a slash, since parent_path() would then strip only
// the slash.
const fs::path kScenarios = fs::path(DUNMERE_TEST_DATA).parent_path() / "scenarios";

struct Recorded {
    fs::path replay;
    json report;
};

// One headless run yields both results: the scenario is played as usual while --save-replay writes
// the tape. Report and tape share a directory made from `name`, so each test passes a name of its
// own.
Recorded Record(const std::string& scenario, const std::string& name) {
    const fs::path dir = testing_support::FreshDir("replay-" + name);
    Recorded r{dir / "run.dunmere-replay", {}};
    EXPECT_EQ(testing_support::RunScenario(kScenarios / scenario, dir / "r.json",
                                           {"--save-replay", r.replay.string()}),
              0);
    r.report = testing_support::ReadJson(dir / "r.json");
    return r;
}

// expectStatus is the exit status wanted: the tests here use 0 for a replay that ends as recorded,
// 2 for one refused and 3 for one that ends differently. The report goes beside the replay under a
// fixed name, so a second play from the same directory could read the first one's report.
json PlayReplay(const fs::path& replay, int expectStatus, std::string* output = nullptr) {
    const fs::path report = replay.parent_path() / "played.json";
    EXPECT_EQ(testing_support::RunDunmere(
                  {"--headless", "--replay", replay.string(), "--report", report.string()}, output),
              expectStatus);
    // With no report on disk this gives a null json instead of a parse error, which lets a test of
    // a refused replay look at the output alone.
    return fs::exists(report) ? testing_support::ReadJson(report) : json();
}

// `name` becomes both the test's suffix and part of its directory, so it must be unique and made
// of characters googletest accepts in a name. `scenario` is relative to kScenarios.
struct RecordedRun {
    const char* name;
    const char* scenario;
};

class ReplayOfARun : public testing::TestWithParam<RecordedRun> {};

// The level started headless before any frame, and entered from the main menu in a frame.
TEST_P(ReplayOfARun, EndsOnTheSameFrameWithTheSameScoreRankAndState) {
    const Recorded run = Record(GetParam().scenario, GetParam().name);
    const json file = testing_support::ReadJson(run.replay);
    EXPECT_EQ(file["attempt"]["outcome"], "completed");
    // The goal frames are only compared with each other below, and would agree even if both were
    // 0.
    EXPECT_GT(file["attempt"]["goalFrame"].get<int>(), 0);
    const json played = PlayReplay(run.replay, 0);
    // The player reports the outcome it reached and the one stored in the file side by side. The
    // next two checks tie the reached one to the file itself, so the test does not rest on the
    // report's own copy.
    EXPECT_EQ(played["played"], played["recorded"]);
    EXPECT_EQ(played["played"]["goalFrame"], file["attempt"]["goalFrame"]);
    EXPECT_EQ(played["played"]["state"], file["state"]);
    EXPECT_TRUE(played["events"].empty()) << "watching is not playing: " << played["events"];
    testing_support::ExpectNoErrorLines(played);
}

INSTANTIATE_TEST_SUITE_P(Runs, ReplayOfARun,
                         testing::Values(RecordedRun{"L01S01", "levels/L01S01.json"},
                                         RecordedRun{"FromTheMainMenu",
                                                     "MainMenu_FirstLevelAndBack.json"},
                                         RecordedRun{"L02S05", "levels/L02S05.json"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Replay, ATamperedTapeDoesNotEndAsRecordedAndSaysSo) {
    const Recorded run = Record("levels/L01S01.json", "tampered");
    // A press and its release are separate entries, so two are taken off the end: from ten
    // entries, index 9 goes and then index 8. The recorded outcome stays as it was, which is what
    // the shortened tape is measured against.
    json file = testing_support::ReadJson(run.replay);
    // The last press never happens.
    for (int i = 0; i < 2; ++i) file["input"].erase(file["input"].size() - 1);
    testing_support::WriteText(run.replay, file.dump());
    const json played = PlayReplay(run.replay, 3);
    EXPECT_NE(played["played"], played["recorded"]);
    bool said = false;
    // Only a fragment of the message is looked for, in any log line, so the wording around it may
    // change.
    for (const auto& line : played["log"])
        said = said ||
               line["text"].get<std::string>().find("did not end as recorded") != std::string::npos;
    EXPECT_TRUE(said) << played["log"];
}

TEST(Replay, ABrokenFileIsRefusedNamingTheField) {
    const fs::path dir = testing_support::FreshDir("replay-broken");
    // Record builds the same directory name, replay-broken, so the damaged copy is written only
    // once the recording is done.
    const Recorded run = Record("levels/L01S01.json", "broken");
    json file = testing_support::ReadJson(run.replay);
    // This is the second element of the second input entry, which the expected message names by
    // the JSON pointer /input/1/1. Change the indices and the message together.
    file["input"][1][1] = "teleport";
    testing_support::WriteText(dir / "bad.dunmere-replay", file.dump());
    std::string output;
    PlayReplay(dir / "bad.dunmere-replay", 2, &output);
    EXPECT_NE(output.find("bad.dunmere-replay: /input/1/1: unknown input 'teleport'"),
              std::string::npos)
        << output;
}

TEST(Replay, AStoredRunPlaysAsTheScenarioItIs) {
    const fs::path dir = testing_support::FreshDir("replay-stored");
    // PlayReplay would put its report beside the replay, here among the stored scenarios, so the
    // binary is run directly with a report path in the test's directory.
    EXPECT_EQ(testing_support::RunDunmere({"--headless", "--replay",
                                           (kScenarios / "levels/L01S01.json").string(), "--report",
                                           (dir / "r.json").string()}),
              0);
    const json report = testing_support::ReadJson(dir / "r.json");
    EXPECT_EQ(report["expect"]["earned"], report["expect"]["rank"]);
}

}  // namespace

namespace {

// The stored run of L01S01 with every input `later` seconds later: the same path,
// the same score, reached that much later.
fs::path LaterRun(const fs::path& dir, double later) {
    // Moving the inputs alone would let the run end before its goal, so its length grows by the
    // same amount. With `later` at 1.0, an input at 3.0 s moves to 4.0 s and the run lasts one
    // second more.
    json s = testing_support::ReadJson(kScenarios / "levels/L01S01.json");
    for (auto& in : s["input"]) in["at"] = in["at"].get<double>() + later;
    s["seconds"] = s["seconds"].get<double>() + later;
    const fs::path file = dir / ("later-" + std::to_string(later) + ".json");
    testing_support::WriteText(file, s.dump());
    return file;
}

TEST(BestRun, ABetterRunReplacesTheStoredOneAndAWorseOneDoesNot) {
    const fs::path dir = testing_support::FreshDir("best-run");
    // All three plays share this one prefs file, which is how a later run meets the best stored by
    // an earlier one. The order matters: slower first, then the stored run, then the slowest.
    const std::string prefs = (dir / "prefs.db").string();
    auto play = [&](const fs::path& scenario) {
        EXPECT_EQ(testing_support::RunScenario(scenario, dir / "r.json", {"--prefs", prefs}), 0);
        return testing_support::ReadJson(dir / "r.json")["runs"]["L01S01"];
    };
    const json slow = play(LaterRun(dir, 1.0));
    ASSERT_TRUE(slow.is_object()) << "a first completion is stored";
    const json fast = play(kScenarios / "levels/L01S01.json");
    EXPECT_EQ(fast["score"], slow["score"]);
    EXPECT_NEAR(fast["time"].get<double>(), slow["time"].get<double>() - 1.0, 1e-4)
        << "the same score a second sooner replaces it";
    const json after = play(LaterRun(dir, 2.0));
    EXPECT_EQ(after, fast) << "a slower run leaves the best as it was";
}

}  // namespace

#include "app/modes/ScenarioReplay.h"

namespace {

// A stored proven run opened as a replay plays the same run: it reaches its goal with
// the rank the scenario expects.
TEST(Replay, AStoredRunTakenAsAReplayEarnsItsRank) {
    std::string error;
    // The scenario is converted in memory, written out in the replay format and read back by the
    // binary, so the test covers the writer as well as the conversion.
    auto replay =
        Quillon::Dunmere::App::LoadAnyReplay((kScenarios / "levels/L01S01.json").string(), error);
    ASSERT_TRUE(replay) << error;
    const fs::path dir = testing_support::FreshDir("replay-of-stored");
    testing_support::WriteText(dir / "stored.dunmere-replay", engine::WriteReplay(*replay));
    const json played = PlayReplay(dir / "stored.dunmere-replay", 0);
    EXPECT_EQ(played["played"]["outcome"], "completed");
    EXPECT_EQ(played["played"]["rank"],
              testing_support::ReadJson(kScenarios / "levels/L01S01.json")["expect"]["rank"]);
}

}  // namespace

namespace {

json PlayFor(const std::string& name, const json& scenario) {
    const fs::path dir = testing_support::FreshDir("watch-" + name);
    testing_support::WriteText(dir / "s.json", scenario.dump());
    EXPECT_EQ(testing_support::RunScenario(dir / "s.json", dir / "r.json"), 0);
    return testing_support::ReadJson(dir / "r.json");
}

// Finish L01S01 with its stored run, then press Watch under the completed menu.
TEST(Watch, TheReplayOfTheAttemptJustFinishedReachesTheGoalOnTheSameFrame) {
    // Both runs take their play from this same entry and last the same 40 seconds, so the press on
    // Watch is the only difference between them.
    const json level = {{"scene", "L01S01"},
                        {"replay", (kScenarios / "levels/L01S01.json").string()}};
    const json played = PlayFor(
        "played",
        {{"scene", "L01S01"}, {"screen", {1080, 1920}}, {"seconds", 40}, {"input", {level}}});
    const json watched = PlayFor("watched", {{"scene", "L01S01"},
                                             {"screen", {1080, 1920}},
                                             {"seconds", 40},
                                             {"input",
                                              {level,
                                               {{"at", 20.5}, {"down", {350, 812}}},  // Watch
                                               {{"at", 20.6}, {"up", true}}}}});
    // Had the press missed the button, lastAttempt would still be the live attempt and the
    // comparison below would pass for nothing. The press depends on the 1080 by 1920 screen and on
    // the completed menu being up by 20.5 s.
    ASSERT_TRUE(watched["lastAttempt"]["watched"]) << watched["log"];
    json live = played["lastAttempt"], replayed = watched["lastAttempt"];
    // This flag is meant to differ between the two attempts, so it is removed before the rest is
    // compared whole.
    live.erase("watched");
    replayed.erase("watched");
    EXPECT_EQ(replayed, live) << "the same goal frame, score, rank and state";
    EXPECT_EQ(watched["prefs"], played["prefs"]) << "watching stores no progress";
    EXPECT_EQ(watched["events"], played["events"]) << "nor any usage event";
    EXPECT_EQ(watched["runs"], played["runs"]);
    testing_support::ExpectNoErrorLines(watched);
}

}  // namespace

namespace {

// A scenario names a replay file as it names another scenario: the replay's input, timed
// from its level's first frame, plays the level to the rank the replay earned.
TEST(ScenarioNamingAReplay, PlaysItsInputToTheSameRank) {
    const auto dir = testing_support::FreshDir("scenario-replay");
    const std::string levels = std::string(DUNMERE_TEST_DATA) + "/../scenarios/levels";
    // The replay is recorded first because both scenarios below name it, by bare file name, from
    // the same directory.
    ASSERT_EQ(
        testing_support::RunDunmere({"--headless", "--scenario", levels + "/L01S01.json",
                                     "--save-replay", (dir / "best.dunmere-replay").string()}),
        0);
    testing_support::WriteText(dir / "s.json", R"({"scene": "L01S01", "fps": 60, "seconds": 18,
        "input": [{"scene": "L01S01", "replay": "best.dunmere-replay"}],
        "expect": {"rank": "S"}})");
    std::string out;
    EXPECT_EQ(testing_support::RunScenario(dir / "s.json", dir / "r.json"), 0);
    // A replay of another level is refused by name.
    testing_support::WriteText(dir / "other.json", R"({"scene": "L01S02", "seconds": 1,
        "input": [{"scene": "L01S02", "replay": "best.dunmere-replay"}]})");
    // The replay itself is sound; it is refused because the entry's scene is not the level it was
    // recorded in. The exit status is 2, as for a broken replay file.
    EXPECT_EQ(testing_support::RunDunmere(
                  {"--headless", "--scenario", (dir / "other.json").string()}, &out),
              2);
    EXPECT_NE(out.find("plays L01S01, not L01S02"), std::string::npos) << out;
}

}  // namespace
