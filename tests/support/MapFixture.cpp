/*
 * Builds a small Tiled map in memory and writes it to a temp content folder with the class table,
 * templates, tilesets, pictures and scene it needs. FixtureMap assembles the JSON, a test may edit
 * it through FixtureObjects or FixtureObject, and WriteMapFixture puts it on disk, so edits have
 * to come before that call. The pieces refer to each other by object ids, tile gids, field names
 * and relative paths, so a change to one means changing its partners too.
 */
#include "support/MapFixture.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace testing_support {

using Json = nlohmann::ordered_json;

// These strings are how the JSON below reaches a field, as in "MapDial._speed" on the crate, so a
// renamed field needs both sides changed.
void MapDial::Reflect(engine::TypeBuilder<MapDial>& t) {
    t.Field("_speed", &MapDial::_speed);
    t.Field("_count", &MapDial::_count);
    t.Field("_on", &MapDial::_on);
    t.Field("_label", &MapDial::_label);
    t.Field("_tint", &MapDial::_tint);
    t.Field("_aim", &MapDial::_aim);
    t.Field("_target", &MapDial::_target);
    t.Field("_part", &MapDial::_part);
    t.Field("_goal", &MapDial::_goal);
    t.Field("_coins", &MapDial::_coins);
}
ENGINE_REGISTER_COMPONENT(MapDial);

// Opaque red, green, blue, white (embedded), yellow, magenta (external), as 0xAABBGGRR.
const uint32_t kFixtureTileColours[6] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000,
                                         0xFFFFFFFF, 0xFF00FFFF, 0xFFFF00FF};

namespace {

// Goal is limited to one and binds to the single reference _goal, while Coin has no limit and
// binds to the vector _coins. The exit link of a Door is named by the property the door object
// sets.
const char* kClasses = R"({
  "stage": "templates/Stage.json",
  "tileLayers": {"layer": "Ground", "sortingOrder": 2},
  "classes": {
    "Start": {"template": "templates/Marker.json", "scene": true, "min": 1, "max": 1},
    "Goal": {"template": "templates/Marker.json", "min": 1, "max": 1,
             "bind": {"component": "MapDial", "field": "_goal"}},
    "Coin": {"template": "templates/Marker.json", "bind": {"component": "MapDial", "field": "_coins"}},
    "Crate": {"template": "templates/Crate.json", "size": "scale"},
    "Door": {"template": "templates/Door.json", "at": "In",
             "links": {"exit": {"path": "Out", "required": true}}},
    "DoorExit": {"marker": true}}})";

const char* kCrate = R"({"name": "Crate", "components": [
  {"type": "BoxCollider2D", "_isTrigger": true}, {"type": "MapDial"}],
  "children": [{"name": "Lid", "components": [{"type": "MapDial"}]}]})";

const char* kScene = R"({"objects": [
  {"place": "levels/Test.tmj", "id": "map"},
  {"name": "Holder", "components": [{"type": "MapDial",
    "_goal": {"ref": "map", "path": "Start", "component": "Transform"},
    "_part": {"template": "levels/Test.tmj"}}]}]})";

// Callers that want a rectangle or a tile object erase "point" and then set a real size.
Json Point(int id, const char* name, const char* type, float x, float y) {
    return {{"id", id}, {"name", name}, {"type", type}, {"point", true}, {"x", x},
            {"y", y},   {"width", 0},   {"height", 0},  {"rotation", 0}, {"visible", true}};
}

Json Property(const char* name, const char* type, Json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

Json Objects() {
    Json goal = Point(2, "GoalMark", "Goal", 96, 16);
    goal.erase("point");
    // Tiled turns an object clockwise about its own position, here the top left corner. A 32 x 16
    // box at (96, 16) turned by 90 covers x 80 to 96 and y 16 to 48, so its centre is (88, 32)
    // before the layer offset.
    goal.update({{"width", 32}, {"height", 16}, {"rotation", 90}});
    // A tile of the external tileset, whose tile gives it its class.
    Json coin = Point(3, "Coin1", "", 0, 48);
    coin.erase("point");
    // Gid 5 less the tileset's firstgid of 5 is tile 0, which Props.tsj types as Coin. Tiled
    // places a tile object by its bottom left corner, so turned by 180 about (0, 48) it covers x
    // -16 to 0 and y 48 to 64.
    coin.update({{"gid", 5}, {"width", 16}, {"height", 16}, {"rotation", 180}});
    Json crate = Point(5, "Box", "Crate", 32, 32);
    crate.erase("point");
    crate.update({{"width", 32}, {"height", 16}});
    // Tiled writes colours as #AARRGGBB, so "#80ff0000" is red at alpha 0x80. Object 4 is Coin2,
    // the file path is relative to levels/ where the map is written, and the Vector2 travels as
    // the text of a JSON array.
    crate["properties"] = {Property("MapDial._speed", "float", 2.5),
                           Property("MapDial._count", "int", 4),
                           Property("MapDial._on", "bool", true),
                           Property("Lid/MapDial._label", "string", "lid"),
                           Property("MapDial._tint", "color", "#80ff0000"),
                           Property("MapDial._target", "object", 4),
                           Property("MapDial._part", "file", "../templates/Marker.json"),
                           Property("MapDial._aim", "string", "[1, 2]")};
    Json door = Point(6, "Door", "Door", 80, 64);
    door["properties"] = {Property("exit", "object", 7)};
    Json exit = Point(7, "Way", "DoorExit", 112, 64);
    exit["rotation"] = 45;
    return {Point(1, "Start", "Start", 16, 80),
            goal,
            coin,
            Point(4, "Coin2", "Coin", 48, 16),
            crate,
            door,
            exit};
}

// Cells run row by row, so the index is row * 8 + column, and 48 is 8 x 6. Zero is an empty cell
// in Tiled. Gids are unsigned because flip flags take the top bits.
Json Cells(std::initializer_list<std::pair<int, uint32_t>> set) {
    Json cells = Json::array();
    for (int i = 0; i < 48; ++i) cells.push_back(0);
    for (auto [i, gid] : set) cells[i] = gid;
    return cells;
}

void WritePicture(const TempContent& content, const std::string& path, int columns, int rows,
                  const uint32_t* colours) {
    engine::PixelImage image;
    image.width = columns * 16;
    image.height = rows * 16;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels[y * image.width + x] = colours[(y / 16) * columns + x / 16];
    std::string error;
    std::filesystem::create_directories(
        (std::filesystem::path(content.Root()) / path).parent_path());
    EXPECT_TRUE(engine::SavePng(image, content.Root() + "/" + path, error)) << error;
}

}  // namespace

Json FixtureMap() {
    // The bottom row solid, a block of two at columns 5 and 6 on it (one cell
    // flipped), and a lone tile at the top right drawn from the external tileset.
    Json ground = Cells({{24 + 5, 1},
                         {24 + 6, 2 | 0x80000000u},
                         {32 + 5, 1},
                         {32 + 6, 1},
                         {40, 1},
                         {41, 1},
                         {42, 1},
                         {43, 1},
                         {44, 1},
                         {45, 1},
                         {46, 1},
                         {47, 1},
                         {7, 6}});
    Json decor = Cells({{8, 3}});
    // Gids 1 to 4 belong to the embedded tileset and 5 and 6 to the external one, so gid g is
    // drawn in kFixtureTileColours[g - 1]. The offset of 16 pixels on Things adds one unit: Start
    // at x 16 ends up at 32.
    return {
        {"compressionlevel", -1},
        {"height", 6},
        {"infinite", false},
        {"layers",
         {{{"id", 1},
           {"name", "Ground"},
           {"type", "tilelayer"},
           {"width", 8},
           {"height", 6},
           {"x", 0},
           {"y", 0},
           {"opacity", 1},
           {"visible", true},
           {"data", ground}},
          {{"id", 2},
           {"name", "Decor"},
           {"type", "tilelayer"},
           {"width", 8},
           {"height", 6},
           {"x", 0},
           {"y", 0},
           {"opacity", 0.5},
           {"visible", true},
           {"data", decor},
           {"properties", {Property("solid", "bool", false), Property("sortingOrder", "int", 5)}}},
          {{"id", 3},
           {"name", "Things"},
           {"type", "objectgroup"},
           {"offsetx", 16},
           {"objects", Objects()}}}},
        {"nextlayerid", 4},
        {"nextobjectid", 8},
        {"orientation", "orthogonal"},
        {"properties",
         {Property("pixelsPerUnit", "int", 16), Property("MapDial._label", "string", "stage")}},
        {"renderorder", "right-down"},
        {"tileheight", 16},
        {"tilesets",
         {{{"firstgid", 1},
           {"name", "Inline"},
           {"tilewidth", 16},
           {"tileheight", 16},
           {"tilecount", 4},
           {"columns", 2},
           {"image", "tiles.png"},
           {"imagewidth", 32},
           {"imageheight", 32},
           {"margin", 0},
           {"spacing", 0}},
          {{"firstgid", 5}, {"source", "tilesets/Props.tsj"}}}},
        {"tilewidth", 16},
        {"type", "map"},
        {"width", 8}};
}

// Things is found by position, so it must still be the third layer when this is called.
Json& FixtureObjects(Json& map) {
    return map["layers"][2]["objects"];
}

Json& FixtureObject(Json& map, int id) {
    for (Json& o : FixtureObjects(map))
        if (o["id"] == id) return o;
    // The failure is recorded without ending the function, so some reference still has to be
    // returned; the map itself serves.
    ADD_FAILURE() << "the fixture has no object " << id;
    return map;
}

void WriteMapFixture(const TempContent& content, const Json& map) {
    content.Write("project.json", R"({"scenes": ["Mapped"], "layers": {"8": "Ground"}})");
    content.Write("levels/classes.json", kClasses);
    content.Write("templates/Stage.json",
                  R"({"name": "Stage", "components": [{"type": "MapDial"}]})");
    content.Write("templates/Marker.json", R"({"name": "Marker"})");
    content.Write("templates/Crate.json", kCrate);
    content.Write("templates/Door.json",
                  R"({"name": "Door", "children": [{"name": "In"}, {"name": "Out"}]})");
    content.Write("scenes/Mapped.json", kScene);
    content.Write("levels/tilesets/Props.tsj",
                  R"({"name": "Props", "tilewidth": 16, "tileheight": 16, "tilecount": 2,
                      "columns": 2, "image": "Props.png", "imagewidth": 32, "imageheight": 16,
                      "tiles": [{"id": 0, "type": "Coin"}]})");
    WritePicture(content, "levels/tiles.png", 2, 2, kFixtureTileColours);
    // Skips the four embedded colours, leaving yellow and magenta for the two Props tiles.
    WritePicture(content, "levels/tilesets/Props.png", 2, 1, kFixtureTileColours + 4);
    content.Write("levels/Test.tmj", map.dump(1));
}

}  // namespace testing_support
