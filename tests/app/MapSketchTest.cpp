// The sketch-to-map tool run as a level author runs it, its maps loaded by the
// game's own loader: a first draft has to be a map the game takes as it is.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentCache.h"
#include "engine/data/Template.h"
#include "support/RunBinary.h"
#include "support/TestContent.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kSketchTool = std::string(DUNMERE_TOOLS_DIR) + "/tiledmap/sketch.py";

int RunSketch(const std::vector<std::string>& args, std::string* output) {
    std::vector<std::string> all = {kSketchTool};
    all.insert(all.end(), args.begin(), args.end());
    return testing_support::RunProgram(DUNMERE_PYTHON3, all, output);
}

// The tool reads the tilesets beside the map; the faults need nothing more.
void CopyTilesets(const testing_support::TempContent& content) {
    fs::create_directories(fs::path(content.Root()) / "levels");
    fs::copy(fs::path(DUNMERE_CONTENT_DIR) / "levels" / "tilesets",
             fs::path(content.Root()) / "levels" / "tilesets", fs::copy_options::recursive);
}

json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// Numbers as equal as Tiled keeps them (three places of a pixel); all else exactly.
void ExpectSameJson(const json& drawn, const json& shipped, const std::string& where) {
    if (shipped.is_number() && drawn.is_number()) {
        EXPECT_NEAR(drawn.get<double>(), shipped.get<double>(), 1e-3) << where;
    } else if (shipped.is_object() && drawn.is_object()) {
        for (auto& [key, value] : shipped.items()) {
            if (!drawn.contains(key)) {
                ADD_FAILURE() << where << "/" << key << " is missing";
                continue;
            }
            ExpectSameJson(drawn[key], value, where + "/" + key);
        }
        for (auto& [key, value] : drawn.items())
            EXPECT_TRUE(shipped.contains(key)) << where << "/" << key << " is extra";
    } else if (shipped.is_array() && drawn.is_array()) {
        ASSERT_EQ(drawn.size(), shipped.size()) << where;
        for (size_t i = 0; i < shipped.size(); ++i)
            ExpectSameJson(drawn[i], shipped[i], where + "/" + std::to_string(i));
    } else {
        EXPECT_EQ(drawn, shipped) << where;
    }
}

void ExpectSameTree(const engine::Transform& drawn, const engine::Transform& shipped,
                    const std::string& where) {
    const std::string here = where + "/" + shipped.gameObject().name();
    // The stage's own name is the map's file name; everything in it is the map's.
    if (!where.empty()) {
        EXPECT_EQ(drawn.gameObject().name(), shipped.gameObject().name()) << here;
    }
    const engine::Vector3 at = drawn.position(), shippedAt = shipped.position();
    const engine::Vector3 scale = drawn.localScale(), shippedScale = shipped.localScale();
    for (auto [a, b] : {std::pair{at.x, shippedAt.x},
                        {at.y, shippedAt.y},
                        {at.z, shippedAt.z},
                        {scale.x, shippedScale.x},
                        {scale.y, shippedScale.y}})
        EXPECT_NEAR(a, b, 1e-3f) << here;
    const float turn = std::remainder(drawn.eulerAngles().z - shipped.eulerAngles().z, 360.0f);
    EXPECT_NEAR(turn, 0, 1e-2f) << here;
    ASSERT_EQ(drawn.childCount(), shipped.childCount()) << here;
    for (int i = 0; i < shipped.childCount(); ++i)
        ExpectSameTree(*drawn.GetChild(i), *shipped.GetChild(i), here);
}

engine::GameObject* PlaceMap(engine::Runtime& rt, const std::string& path) {
    std::vector<engine::ContentError> errors;
    const engine::Template* stage = engine::ContentCache::Of(rt).LoadTemplate(path, errors);
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    return stage ? engine::Instantiate(*stage, {0, 0, 0}) : nullptr;
}

// A chapter-2 level drawn again from its sketch: the same ground tile for tile,
// the same pieces where they were, linked as they were, and the same stage once
// the game has placed every template.
TEST(MapSketch, ASketchOfAShippedLevelDrawsThatLevelAgain) {
    testing_support::TempContent content("map-sketch-shipped");
    content.CopyShippedContent();
    const fs::path drawn = fs::path(content.Root()) / "levels" / "Sketched.tmj";
    std::string out;
    ASSERT_EQ(RunSketch({std::string(DUNMERE_TEST_DATA) + "/sketches/L02S05.txt", drawn.string(),
                         "--ground", "Ground02"},
                        &out),
              0)
        << out;
    EXPECT_EQ(out, "");
    ExpectSameJson(ReadJson(drawn), ReadJson(fs::path(content.Root()) / "levels/L02S05.tmj"), "");

    engine::Runtime rt({.contentRoot = content.Root()});
    rt.CreateEmptyScene("Sketch");
    engine::GameObject* sketched = PlaceMap(rt, "levels/Sketched.tmj");
    engine::GameObject* shipped = PlaceMap(rt, "levels/L02S05.tmj");
    ASSERT_TRUE(sketched && shipped);
    ExpectSameTree(sketched->transform(), shipped->transform(), "");
}

// A small room with the settings a sketch can give: the band, a one-tile
// ledge, a portal turned and linked to its exit by name, a sized block with
// custom properties and a property of the map.
const char* kRoom = R"(; a test room
CCCCCCCCCC
..........
#........#
#........#
#..####..#   ; a ledge one tile thick
#........#
##########

SpawnPoint 1.5 5.5
Goal 8.5 5.5
Portal 3 3 rot=90 exit:object=Out ; leads up and right
PortalExit 7 2 name=Out rot=180
MovingBlock 5 1.5 w=2 h=0.5 SimpleMoveX._rateOfSpeed:float=1.5 'SimpleMoveX._speedCurve:string=[[0, 1], [2, 1]]'
map StageObjectManager._orbIntervalTime:float=0.25
)";

TEST(MapSketch, TheSettingsOfASketchReachTheLevelTheGamePlaces) {
    testing_support::TempContent content("map-sketch-room");
    content.CopyShippedContent();
    content.Write("Room.txt", kRoom);
    const fs::path drawn = fs::path(content.Root()) / "levels" / "Room.tmj";
    std::string out;
    ASSERT_EQ(RunSketch({content.Root() + "/Room.txt", drawn.string()}, &out), 0) << out;
    const json map = ReadJson(drawn);
    EXPECT_EQ(map["width"], 10);
    EXPECT_EQ(map["height"], 7);
    EXPECT_EQ(map["tilesets"][0]["source"], "tilesets/Ground.tsj");

    // Ground ids: 2 lit top, 4 the band's lower edge, 5 and 6 walls lit on their left and
    // right, 9 and 10 corners lit on top and left or right (a ledge's end, a wall's top), 14
    // the floor's nook where a wall rises from it.
    const json& data = map["layers"][0]["data"];
    struct Cell {
        int col, row, gid;
    } cells[] = {{4, 0, 4}, {4, 1, 0},  {0, 2, 10}, {0, 3, 6}, {9, 3, 5}, {3, 4, 9},
                 {4, 4, 2}, {0, 6, 14}, {1, 6, 2},  {0, 5, 6}, {5, 5, 0}};
    for (const Cell& c : cells)
        EXPECT_EQ(data[c.row * 10 + c.col], c.gid) << "column " << c.col << ", row " << c.row;

    const json& objects = map["layers"][1]["objects"];
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(objects[2]["properties"][0],
              json({{"name", "exit"}, {"type", "object"}, {"value", 4}}));
    EXPECT_EQ(objects[4]["properties"].size(), 2u);
    EXPECT_EQ(map["properties"].size(), 2u) << "pixelsPerUnit stays beside the sketch's own";

    engine::Runtime rt({.contentRoot = content.Root()});
    rt.CreateEmptyScene("Sketch");
    engine::GameObject* stage = PlaceMap(rt, "levels/Room.tmj");
    ASSERT_NE(stage, nullptr);
    engine::Transform* portal = stage->transform().Find("PortalPair");
    engine::Transform* block = stage->transform().Find("MovingBlock");
    ASSERT_TRUE(portal && block);
    engine::Transform* entrance = portal->Find("PortalEntrance");
    engine::Transform* exit = portal->Find("PortalExit");
    ASSERT_TRUE(entrance && exit);
    // Half a unit a tile, y up: the exit is four tiles right of the entrance and one up.
    EXPECT_NEAR(exit->position().x - entrance->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(exit->position().y - entrance->position().y, 0.5f, 1e-3f);
    EXPECT_NEAR(std::remainder(entrance->eulerAngles().z + 90, 360.0f), 0, 1e-2f);
    EXPECT_NEAR(std::remainder(exit->eulerAngles().z - 180, 360.0f), 0, 1e-2f);
    EXPECT_NEAR(block->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(block->localScale().y, 0.25f, 1e-4f);
}

// A sketch the tool cannot draw is named with its line and draws nothing,
// and a map already there is never drawn over: it is the level by then.
struct FaultCase {
    const char* name;
    const char* pieces;  // after the room's ground and its spawn point
    const char* message;
};

const FaultCase kFaults[] = {
    {"UnknownClass", "Lamp 2 2\n", "Room.txt:6: unknown piece class 'Lamp'"},
    {"UnknownTarget", "Portal 2 2 exit:object=Nowhere\n",
     "Room.txt:6: exit names 'Nowhere', which no piece of the sketch is called"},
    {"AmbiguousTarget",
     "PortalExit 1 1 name=Out\nPortalExit 2 1 name=Out\nPortal 2 2 exit:object=Out\n",
     "Room.txt:8: exit names 'Out', which 2 pieces are called"},
    {"BadNumber", "Orb two 2\n", "Room.txt:6: COL wants a number, got 'two'"},
    {"BadSize", "Spikes 2 2 w=0\n", "Room.txt:6: w wants a size above 0, got '0'"},
    {"BadBool", "Orb 2 2 Flag:bool=yes\n", "Room.txt:6: a bool is true or false, not 'yes'"},
    {"BadType", "Orb 2 2 Flag:vector=1\n", "Room.txt:6: property Flag has unknown type 'vector'"},
    {"MissingValue", "Orb 2 2 spin\n", "Room.txt:6: 'spin' wants a value (KEY=VALUE)"},
    {"ShortRow", "", "Room.txt:2: the row has 4 tiles; the first has 3"},
};

class MapSketchFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(MapSketchFaults, AreNamedWithTheirLineAndDrawNoMap) {
    const FaultCase& c = GetParam();
    testing_support::TempContent content(std::string("map-sketch-fault-") + c.name);
    CopyTilesets(content);
    std::string ground = *c.pieces ? "CCC\n#.#\n###\n\n" : "CCC\n#..#\n###\n\n";
    content.Write("Room.txt", ground + "SpawnPoint 1.5 1.5\n" + c.pieces);
    const fs::path drawn = fs::path(content.Root()) / "levels" / "Room.tmj";
    std::string out;
    EXPECT_EQ(RunSketch({content.Root() + "/Room.txt", drawn.string()}, &out), 1);
    EXPECT_NE(out.find(c.message), std::string::npos) << c.message << " in:\n" << out;
    EXPECT_FALSE(fs::exists(drawn));
}

INSTANTIATE_TEST_SUITE_P(Sketches, MapSketchFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MapSketch, AMapAlreadyThereIsKeptUnlessForced) {
    testing_support::TempContent content("map-sketch-keep");
    CopyTilesets(content);
    content.Write("Room.txt", "CCC\n#.#\n###\n\nSpawnPoint 1.5 1.5\nGoal 1.5 1.5\n");
    content.Write("levels/Room.tmj", "finished in Tiled");
    const fs::path drawn = fs::path(content.Root()) / "levels" / "Room.tmj";
    std::string out;
    EXPECT_EQ(RunSketch({content.Root() + "/Room.txt", drawn.string()}, &out), 1);
    EXPECT_NE(out.find("Room.tmj exists"), std::string::npos) << out;
    std::ifstream kept(drawn);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "finished in Tiled");

    EXPECT_EQ(RunSketch({content.Root() + "/Room.txt", drawn.string(), "--force"}, &out), 0) << out;
    EXPECT_EQ(ReadJson(drawn)["layers"][1]["objects"].size(), 2u);
}

}  // namespace
