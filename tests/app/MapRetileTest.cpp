// The retiling tool run as a level author runs it: the shipped maps are as it
// draws them, and a map whose tilesets have grown keeps every piece it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/RunBinary.h"
#include "support/TestContent.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kRetileTool = std::string(DUNMERE_TOOLS_DIR) + "/tiledmap/retile.py";

int RunRetile(const std::vector<std::string>& args, std::string* output) {
    std::vector<std::string> all = {kRetileTool};
    all.insert(all.end(), args.begin(), args.end());
    return testing_support::RunProgram(DUNMERE_PYTHON3, all, output);
}

// A ground cell drawn by hand, or a map left behind when the tiles or their
// rules changed, shows a notch or a wrong face: every map is redrawn by the tool.
TEST(MapRetile, EveryShippedMapIsAsTheToolDrawsIt) {
    std::vector<std::string> args = {"--check"};
    for (const auto& entry : fs::directory_iterator(fs::path(DUNMERE_CONTENT_DIR) / "levels"))
        if (entry.path().extension() == ".tmj") args.push_back(entry.path().string());
    ASSERT_GT(args.size(), 40u);
    std::string out;
    EXPECT_EQ(RunRetile(args, &out), 0) << out;
    EXPECT_EQ(out, "");
}

// A map saved before the ground tileset grew to sixteen tiles: its pieces'
// tileset starts at 9, inside the ground's ids now. Retiled, the pieces' tileset
// follows the ground's and every piece keeps its tile, turned as it was; and a
// ground that is deep inside (chapter 3's) walls its room in the deep tile.
TEST(MapRetile, AMapOfAGrownTilesetKeepsItsPiecesAndTheirFlips) {
    testing_support::TempContent content("map-retile-grown");
    content.CopyShippedContent();
    const unsigned flippedX = 0x80000000u;
    json map = {
        {"width", 5},
        {"height", 5},
        {"tilesets",
         {{{"firstgid", 1}, {"source", "tilesets/Ground03.tsj"}},
          {{"firstgid", 9}, {"source", "tilesets/Pieces.tsj"}}}},
        {"layers",
         {{{"type", "tilelayer"},
           {"name", "Ground"},
           {"data", {1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},
          {{"type", "objectgroup"},
           {"name", "Objects"},
           {"objects",
            {{{"id", 1}, {"gid", 9 + 3}, {"x", 40}, {"y", 90}},
             {{"id", 2}, {"gid", flippedX | (9 + 10)}, {"x", 60}, {"y", 90}},
             {{"id", 3}, {"x", 20}, {"y", 30}}}}}}}};
    const fs::path file = fs::path(content.Root()) / "levels" / "Grown.tmj";
    testing_support::WriteText(file, map.dump());
    std::string out;
    ASSERT_EQ(RunRetile({file.string()}, &out), 0) << out;
    std::ifstream in(file);
    const json drawn = json::parse(in);

    EXPECT_EQ(drawn["tilesets"][1]["firstgid"], 17);
    const json& objects = drawn["layers"][1]["objects"];
    EXPECT_EQ(objects[0]["gid"], 17 + 3) << "the spikes' tile";
    EXPECT_EQ(objects[1]["gid"], flippedX | (17 + 10)) << "the moving spikes' tile, mirrored";
    EXPECT_FALSE(objects[2].contains("gid"));
    EXPECT_EQ(objects[2]["x"], 20);
    // Ground ids: 2 lit top, 5 and 6 walls lit on their left and right, 7 underside, 13 to
    // 16 the nooks in the room's corners; 3 deep where no air is near, 4 deep under a lip.
    EXPECT_EQ(drawn["layers"][0]["data"], json({16, 7, 7, 15, 3,  //
                                                6,  0, 0, 5,  3,  //
                                                6,  0, 0, 5,  3,  //
                                                14, 2, 2, 13, 3,  //
                                                4,  4, 4, 4,  3}));
}

}  // namespace
