#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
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
    std::string map;   // the stage its record spawns, a Tiled map
};

// Every level of the catalogue, in catalogue order.
std::vector<LevelCase> CatalogueLevels() {
    std::vector<LevelCase> levels;
    json list = ReadContentJson("resources/DatasheetAsset/LevelData/LevelDataList.json");
    for (const json& entry : list["LevelDataList"]) {
        const json record = ReadContentJson(entry["asset"]);
        levels.push_back({record["SceneName"], record["StageObject"]["template"]});
    }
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

// The orbs a level's map places: objects of class Orb, given by the object
// itself or by the Pieces tile it is drawn as.
int OrbsOnTheMap(const std::string& mapPath) {
    const json map = ReadContentJson(mapPath);
    const fs::path folder = fs::path(mapPath).parent_path();
    std::vector<std::pair<int, json>> tilesets;  // first gid, tileset
    for (const json& t : map["tilesets"])
        tilesets.emplace_back(t["firstgid"],
                              ReadContentJson((folder / t["source"].get<std::string>()).string()));
    auto tileClass = [&](int gid) -> std::string {
        for (auto it = tilesets.rbegin(); it != tilesets.rend(); ++it) {
            if (gid < it->first) continue;
            for (const json& tile : it->second.value("tiles", json::array()))
                if (tile["id"] == gid - it->first)
                    return tile.value("type", tile.value("class", ""));
            return "";
        }
        return "";
    };
    int orbs = 0;
    for (const json& layer : map["layers"])
        for (const json& o : layer.value("objects", json::array())) {
            std::string cls = o.value("type", o.value("class", ""));
            if (cls.empty() && o.contains("gid")) cls = tileClass(o["gid"].get<int>() & 0x0FFFFFFF);
            orbs += cls == "Orb";
        }
    return orbs;
}

// An orb is 10 points and each of the three lives left at the goal 25: S must
// be within reach and above what a missed orb (or, costing more, a death) leaves.
TEST_P(LevelScenario, SAsksForEveryOrbAndNoDeath) {
    const std::string level = GetParam().name;
    json record;
    const json list = ReadContentJson("resources/DatasheetAsset/LevelData/LevelDataList.json");
    for (const json& entry : list["LevelDataList"])
        if (ReadContentJson(entry["asset"])["SceneName"] == level)
            record = ReadContentJson(entry["asset"]);
    ASSERT_TRUE(record.contains("StageObject"));
    const int orbs = OrbsOnTheMap(record["StageObject"]["template"]);
    EXPECT_GE(orbs, 3) << level;
    const int best = orbs * 10 + 3 * 25;
    const int lowestS =
        record.contains("RankScoreList") ? record["RankScoreList"][0].get<int>() : 100;
    EXPECT_LE(lowestS, best) << level << ": " << orbs << " orbs, " << best
                             << " at best; S asks for " << lowestS << " and is out of reach";
    EXPECT_GT(lowestS, best - 10) << level << ": " << orbs << " orbs, " << best << " at best; S at "
                                  << lowestS << " is earned with an orb left behind";
}

using Cells = std::set<std::pair<int, int>>;  // column, row

// The ground a map draws: every cell of its solid tile layers.
Cells GroundOf(const std::string& mapPath, int& width) {
    const json map = ReadContentJson(mapPath);
    width = map["width"];
    Cells cells;
    for (const json& layer : map["layers"]) {
        if (layer["type"] != "tilelayer") continue;
        bool solid = true;
        for (const json& p : layer.value("properties", json::array()))
            if (p["name"] == "solid") solid = p["value"];
        const json& data = layer["data"];
        EXPECT_TRUE(!solid || data.is_array()) << mapPath << ": a ground layer not kept as CSV";
        if (!solid || !data.is_array()) continue;
        for (int i = 0; i < static_cast<int>(data.size()); ++i)
            if (data[i] != 0) cells.emplace(i % width, i / width);
    }
    return cells;
}

Cells MirroredLeftToRight(const Cells& cells, int width) {
    Cells mirrored;
    for (const auto& [column, row] : cells) mirrored.emplace(width - 1 - column, row);
    return mirrored;
}

// A level drawn as a copy of another of its chapter, or as that one's mirror
// image, asks for the same moves again (L01S02 once was L01S01 mirrored).
TEST(ChapterLevels, NoTwoShareTheirGroundAsDrawnOrMirrored) {
    struct Drawn {
        std::string name;
        Cells ground, mirrored;
    };
    std::vector<Drawn> levels;
    for (const LevelCase& level : CatalogueLevels()) {
        int width = 0;
        Cells ground = GroundOf(level.map, width);
        levels.push_back({level.name, ground, MirroredLeftToRight(ground, width)});
    }
    for (size_t i = 0; i < levels.size(); ++i)
        for (size_t j = i + 1; j < levels.size(); ++j) {
            const Drawn &a = levels[i], &b = levels[j];
            if (a.name.substr(0, 3) != b.name.substr(0, 3)) continue;  // L01S02 is chapter L01
            EXPECT_FALSE(a.ground == b.ground)
                << a.name << " and " << b.name << " draw the same ground";
            EXPECT_FALSE(a.mirrored == b.ground)
                << b.name << "'s ground is " << a.name << "'s mirrored left to right";
        }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LevelScenario, ::testing::ValuesIn(CatalogueLevels()),
                         testing_support::CaseName{});

}  // namespace
