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
using testing_support::ReadContentJson;
using testing_support::ReadJson;
using testing_support::RunScenario;

namespace {

namespace fs = std::filesystem;

const fs::path kLevelRuns = fs::path(DUNMERE_TEST_DATA).parent_path() / "scenarios" / "levels";

struct LevelCase {
    std::string name;  // the level's scene
};

// Every level of the catalogue, in catalogue order.
std::vector<LevelCase> CatalogueLevels() {
    std::vector<LevelCase> levels;
    json list = ReadContentJson("resources/DatasheetAsset/LevelData/LevelDataList.json");
    for (const json& record : list["LevelDataList"])
        levels.push_back({ReadContentJson(record["asset"])["SceneName"]});
    return levels;
}

class LevelScenario : public ::testing::TestWithParam<LevelCase> {};

// Each level keeps the run its solver found (dunmere --solve NAME --scenario
// tests/scenarios/levels/NAME.json); a change to the level or the game that
// loses the rank that run earned shows here.
TEST_P(LevelScenario, TheStoredRunStillEarnsItsRank) {
    const std::string level = GetParam().name;
    const fs::path run = kLevelRuns / (level + ".json");
    ASSERT_TRUE(fs::exists(run)) << "no stored run for " << level
                                 << "; make one with dunmere --solve " << level << " --scenario "
                                 << run.string();
    auto dir = FreshDir("level-run-" + level);
    EXPECT_EQ(RunScenario(run, dir / "r.json"), 0) << "exit 3: the rank fell short";
    json report = ReadJson(dir / "r.json");
    EXPECT_EQ(report["expect"]["earned"], ReadJson(run)["expect"]["rank"]);
    bool completed = false;
    for (const json& e : report["events"]) completed |= e["kind"] == "level_complete";
    EXPECT_TRUE(completed);
    for (const json& line : report["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LevelScenario, ::testing::ValuesIn(CatalogueLevels()),
                         testing_support::CaseName{});

}  // namespace
