#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/solver/PressScript.h"
#include "app/solver/SearchArchive.h"
#include "support/JsonFile.h"
#include "support/RunBinary.h"
#include "support/TestContent.h"

using nlohmann::json;
using Quillon::Dunmere::App::Press;
using Quillon::Dunmere::App::PressScript;
using Quillon::Dunmere::App::SearchArchive;
using Quillon::Dunmere::App::SearchCell;
using Quillon::Dunmere::App::TrialOutcome;
using testing_support::FreshDir;
using testing_support::ReadJson;
using testing_support::RunDunmere;
using testing_support::RunScenario;

namespace {

namespace fs = std::filesystem;

// A level a single tap finishes: a short floor between two walls, the spawn
// point at the left, an orb on the way and the goal at the right.
json TinyMap() {
    json cells = json::array();
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 12; ++col)
            cells.push_back(row == 0 || row == 7 || col == 0 || col == 11 ? 1 : 0);
    auto point = [](int id, const char* type, double x, double y) {
        return json{{"id", id}, {"name", ""}, {"type", type}, {"point", true}, {"x", x},
                    {"y", y},   {"width", 0}, {"height", 0},  {"rotation", 0}};
    };
    return {{"orientation", "orthogonal"},
            {"width", 12},
            {"height", 8},
            {"tilewidth", 32},
            {"tileheight", 32},
            {"properties", {{{"name", "pixelsPerUnit"}, {"type", "int"}, {"value", 64}}}},
            {"tilesets", {{{"firstgid", 1}, {"source", "tilesets/Ground.tsj"}}}},
            {"layers",
             {{{"id", 1},
               {"name", "Ground"},
               {"type", "tilelayer"},
               {"width", 12},
               {"height", 8},
               {"data", cells}},
              {{"id", 2},
               {"name", "Objects"},
               {"type", "objectgroup"},
               {"objects",
                {point(1, "SpawnPoint", 64, 192), point(2, "Orb", 160, 185.6),
                 point(3, "Goal", 288, 192)}}}}}};
}

// The game's content with the tiny level added to the catalogue.
fs::path ContentWithTinyLevel() {
    testing_support::TempContent content("solver-content");
    content.CopyShippedContent();
    const fs::path root = content.Root();
    testing_support::WriteText(root / "levels/Tiny.tmj", TinyMap().dump());
    json scene = ReadJson(root / "scenes/L01S01.json");
    scene["objects"][1]["place"] = "levels/Tiny.tmj";
    testing_support::WriteText(root / "scenes/Tiny.json", scene.dump());
    testing_support::WriteText(root / "assets/LevelData/Tiny.json",
                               R"({"type": "LevelDataHolder", "SceneName": "Tiny",
                                   "StageObject": {"template": "levels/Tiny.tmj"}})");
    const fs::path list = root / "resources/DatasheetAsset/LevelData/LevelDataList.json";
    json catalogue = ReadJson(list);
    catalogue["LevelDataList"].push_back({{"asset", "assets/LevelData/Tiny.json"}});
    testing_support::WriteText(list, catalogue.dump());
    json project = ReadJson(root / "project.json");
    project["scenes"].push_back("Tiny");
    testing_support::WriteText(root / "project.json", project.dump());
    return root;
}

// From nothing to the best score the level allows (one orb and every life:
// 85, rank A), the run written as a scenario that the headless runner plays
// to the same rank.
TEST(Solver, FindsTheBestRunOfATinyLevelAndWritesItAsAScenario) {
    const fs::path content = ContentWithTinyLevel();
    const fs::path dir = FreshDir("solver-tiny");
    std::string out;
    ASSERT_EQ(RunDunmere({"--solve", "Tiny", "--content", content.string(), "--jobs", "2",
                          "--seconds", "300", "--scenario", (dir / "Tiny.json").string(),
                          "--report", (dir / "report.json").string()},
                         &out),
              0)
        << out;
    json report = ReadJson(dir / "report.json");
    EXPECT_EQ(report["bestPossibleScore"], 85);
    EXPECT_EQ(report["best"]["score"], 85);
    EXPECT_EQ(report["best"]["rank"], "A");
    EXPECT_FALSE(report["progress"].empty()) << "the best score over time";
    json scenario = ReadJson(dir / "Tiny.json");
    EXPECT_EQ(scenario["scene"], "Tiny");
    EXPECT_EQ(scenario["expect"]["rank"], "A");
    EXPECT_EQ(RunScenario(dir / "Tiny.json", dir / "played.json", {"--content", content.string()}),
              0);
    EXPECT_EQ(ReadJson(dir / "played.json")["expect"]["earned"], "A");
}

// A frame's input step takes what is due by frame / fps: the written time
// may be earlier than that, never later, and never as early as the frame before.
TEST(Solver, WritesPressesAtTimesThatFallInTheirFrames) {
    PressScript script{{{199, 200}, {201, 260}}};
    json input = Quillon::Dunmere::App::ScenarioInputOf(script, 60);
    ASSERT_EQ(input.size(), 4u);
    const int frames[] = {199, 200, 201, 260};
    for (size_t i = 0; i < 4; ++i) {
        const double at = input[i]["at"].get<double>();
        EXPECT_LE(at, frames[i] / 60.0 + 1e-9) << i;
        EXPECT_GT(at, (frames[i] - 1) / 60.0) << i;
    }
    EXPECT_EQ(input[0]["down"], json({540, 800}));
    EXPECT_EQ(input[1]["up"], true);
}

TrialOutcome Visiting(SearchCell cell, int frame) {
    TrialOutcome o;
    o.visits = {{cell, frame}};
    return o;
}

// A cell reached sooner keeps the quicker run to it, with only the presses
// that had ended by then; every trial from the archive is presses in order.
TEST(Solver, TheArchiveKeepsTheQuickestRunToEachCell) {
    SearchArchive archive(7, 600);
    const SearchCell cell{1, 0, 3, -4, 0};
    EXPECT_EQ(archive.Add(PressScript{{{10, 12}, {50, 60}, {90, 95}}}, Visiting(cell, 80)), 1);
    ASSERT_NE(archive.RunTo(cell), nullptr);
    EXPECT_EQ(archive.RunTo(cell)->presses.size(), 2u) << "the press still held at 80 is not kept";
    EXPECT_EQ(archive.Add(PressScript{{{5, 6}, {30, 40}}}, Visiting(cell, 35)), 0);
    ASSERT_EQ(archive.RunTo(cell)->presses.size(), 1u);
    EXPECT_EQ(archive.RunTo(cell)->presses[0].down, 5);
    for (int i = 0; i < 50; ++i) {
        int frames = 0;
        PressScript next = archive.Next(frames);
        EXPECT_LE(frames, 600);
        EXPECT_GE(frames, next.End());
        for (size_t k = 0; k < next.presses.size(); ++k) {
            EXPECT_LT(next.presses[k].down, next.presses[k].up);
            if (k > 0) {
                EXPECT_GT(next.presses[k].down, next.presses[k - 1].up);
            }
        }
    }
}

}  // namespace
