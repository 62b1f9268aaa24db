/*
 * Feeds a small Tiled map to the engine's content loader and checks both what it builds and what
 * it refuses. Tests of a good map write the fixture to a temporary content root, load it through a
 * Runtime, place a copy of the stage with Instantiate and look up the copy's children by name.
 * Tests of bad content alter the map, the class table or a picture first and expect LoadTemplate
 * to return null with an error that names the place; two of them put the same content through
 * ValidateAll as well. Files have to be on disk before the load that reads them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentCache.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TileLayerRenderer.h"
#include "support/CaseName.h"
#include "support/MapFixture.h"

using engine::BoxCollider2D;
using engine::ContentError;
using engine::GameObject;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;
using nlohmann::ordered_json;
using testing_support::FixtureMap;
using testing_support::FixtureObject;
using testing_support::FixtureObjects;
using testing_support::MapDial;
using testing_support::TempContent;

namespace {

// Goes through the parent's Transform, where children are looked up, and passes a miss on as null.
// The tests use that null as a result too: an object that must not have been placed is checked by
// looking for it.
GameObject* ChildNamed(GameObject& parent, const std::string& name) {
    engine::Transform* t = parent.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

// The fixture's scene loaded, and a copy of the map's stage in it.
class TiledMapTest : public ::testing::Test {
protected:
    // The body runs once content and rt are built. The map has to be on disk before SetUp loads
    // the scene that refers to it.
    TiledMapTest() : content("tiled-map") {
        testing_support::WriteMapFixture(content, FixtureMap());
    }
    void SetUp() override {
        std::vector<ContentError> errors;
        // The message is evaluated only when the assertion fails, as gtest streams it in the
        // failing branch, so errors.front() is not reached after a good load with an empty list.
        ASSERT_TRUE(rt.LoadSceneNow("Mapped", &errors)) << errors.front().ToString();
        // The scene must have a "Holder" with a MapDial, whose _part refers to the stage's
        // template. The copy is placed at the origin, so the positions expected below count from
        // the map's middle.
        holder = rt.activeScene().Find("Holder")->GetComponent<MapDial>();
        stage = engine::Instantiate(*holder->_part, {0, 0, 0});
        ASSERT_NE(stage, nullptr);
    }
    // Looks only below the copied stage, so an object that was placed in the scene itself gives
    // null here.
    GameObject* InStage(const std::string& name) { return ChildNamed(*stage, name); }

    // Declared before rt because rt's initialiser reads content.Root(); members are destroyed in
    // reverse, so content also outlives the Runtime that works in it.
    TempContent content;
    Runtime rt{{.contentRoot = content.Root()}};
    // Borrowed, like stage: both point to objects that belong to rt, and SetUp fills them in.
    MapDial* holder = nullptr;
    GameObject* stage = nullptr;
};

TEST_F(TiledMapTest, SolidTilesBecomeTheFewestBoxesAndEveryVisibleLayerIsDrawn) {
    GameObject* ground = InStage("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->layer(), 8) << "the class table's layer for tiles";
    // Offsets count from the middle of a map 8 cells wide and 6 high, one unit to a cell. The box
    // {2, 3} at {2, -1.5} runs from x = 1 to 3 and y = -3 to 0, which is columns 5 and 6 of rows 3
    // to 5; {5, 1} at {-1.5, -2.5} is columns 0 to 4 of the bottom row. The vectors are compared
    // whole, so the order of the boxes counts too.
    std::vector<std::pair<Vector2, Vector2>> boxes;  // size, offset
    for (BoxCollider2D* box : ground->GetComponents<BoxCollider2D>())
        boxes.push_back({box->size(), box->offset()});
    // The flipped cell is as solid as any; the block of two stands on the floor
    // and takes the floor's cells below it, the floor is what is left of the row.
    EXPECT_EQ(boxes, (std::vector<std::pair<Vector2, Vector2>>{{{1, 1}, {3.5f, 2.5f}},
                                                               {{2, 3}, {2, -1.5f}},
                                                               {{5, 1}, {-1.5f, -2.5f}},
                                                               {{1, 1}, {3.5f, -2.5f}}}));
    // Being drawn does not depend on being solid: Ground has boxes and a renderer, Decor has a
    // renderer and no boxes.
    auto* drawn = ground->GetComponent<engine::TileLayerRenderer>();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->sortingOrder(), 2);
    EXPECT_EQ(drawn->tileLayer(), 1);
    GameObject* decor = InStage("Decor");
    EXPECT_TRUE(decor->GetComponents<BoxCollider2D>().empty()) << "solid is false";
    EXPECT_EQ(decor->GetComponent<engine::TileLayerRenderer>()->sortingOrder(), 5);
    EXPECT_NEAR(decor->GetComponent<engine::TileLayerRenderer>()->color().a, 0.5f, 0.01f)
        << "the layer's opacity";
}

// A ball rolled along the floor of the fixture's map, drawn in one tile layer
// or half in each of two; the path it takes, from resting on the floor.
std::vector<Vector2> RollAlongTheFloor(bool twoLayers) {
    // Content and Runtime are local to the call, so the two rolls that get compared run in
    // separate worlds.
    TempContent content("tiled-map-seam");
    ordered_json map = FixtureMap();
    ordered_json first = ordered_json::array(), second = ordered_json::array();
    // With 8 cells to a row, i >= 40 is the bottom row and i < 44 its left half, x from -4 to 0.
    // For two layers, cells 40 to 43 go to the first and 44 to 47 to the second; for one layer the
    // first takes all eight and the second stays empty.
    for (int i = 0; i < 48; ++i) {
        const bool floor = i >= 40, left = i < 44;
        first.push_back(floor && (left || !twoLayers) ? 1 : 0);
        second.push_back(floor && !left && twoLayers ? 1 : 0);
    }
    map["layers"][0]["data"] = first;
    map["layers"][1]["data"] = second;
    // Takes away the second layer's solid = false, which would leave its half of the floor without
    // a collider under the ball.
    map["layers"][1].erase("properties");
    testing_support::WriteMapFixture(content, map);
    Runtime rt({.contentRoot = content.Root()});
    EXPECT_TRUE(rt.LoadSceneNow("Mapped"));
    engine::Instantiate(*rt.activeScene().Find("Holder")->GetComponent<MapDial>()->_part,
                        {0, 0, 0});
    GameObject* ball = rt.CreateGameObject("Ball");
    // A centre at y = -1.7 with a radius of 0.3 puts the lowest point at -2, the top of the floor,
    // so the ball starts in contact instead of falling. From x = -3 it has three units to roll
    // before the seam at 0.
    ball->transform().SetPosition({-3, -1.7f, 0});
    auto* body = ball->AddComponent<engine::Rigidbody2D>();
    ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    // 0.6 seconds for the contact to settle before the first position is taken, so that a later
    // change in height comes from the roll and not from the landing.
    rt.RunFrames(30, 0.02f);
    std::vector<Vector2> path{body->position()};
    body->SetVelocity({4, 0});
    // One position per frame. 80 frames of 0.02 s are 1.6 s, at 4 units a second no more than 6.4
    // units, so the ball ends by x = 3.4, short of the floor's end at 4. With the resting position
    // the path has 81 entries.
    for (int i = 0; i < 80; ++i) {
        rt.RunFrames(1, 0.02f);
        path.push_back(body->position());
    }
    return path;
}

// Two tile layers of one physics layer meet in one floor: a ball rolling over
// the seam between their colliders neither hops nor slows.
TEST(TiledMapSeams, ABallRollsOverTheSeamBetweenTwoLayersAsOverOne) {
    // The roll over one layer is the yardstick: whatever slows a ball on plain floor is in both
    // paths, so the difference between them is the effect of the seam.
    std::vector<Vector2> split = RollAlongTheFloor(true), whole = RollAlongTheFloor(false);
    ASSERT_NEAR(split.front().y, -1.7f, 0.02f) << "resting on the floor, whose top is y = -2";
    ASSERT_GT(split.back().x, 0.5f) << "crossed the seam at x = 0";
    float worstLift = 0, worstLag = 0;
    // Height is held against the split roll's own start, as a hop is a change from rest, while x
    // is held against the other roll at the same frame. Both paths have the same length, so one
    // index serves both.
    for (size_t i = 0; i < split.size(); ++i) {
        worstLift = std::max(worstLift, std::fabs(split[i].y - split.front().y));
        worstLag = std::max(worstLag, std::fabs(split[i].x - whole[i].x));
    }
    EXPECT_LT(worstLift, 0.001f);
    EXPECT_LT(worstLag, 0.001f);
}

// One row of the pose table: the object to look up in the stage and the pose it should have there,
// in units and counter-clockwise degrees. The z of position is not compared.
struct PoseCase {
    const char* name;
    const char* object;
    const char* child;  // of the copy, or empty for the copy itself
    Vector3 position;
    float rotation;
    Vector3 scale;
};

// WithParamInterface adds GetParam without a second ::testing::Test base, so each row of the table
// runs with the loaded fixture.
class TiledObjectPose : public TiledMapTest, public ::testing::WithParamInterface<PoseCase> {};

// Tiled's pixels (y down, from the top-left, the object layer moved 16 right)
// become units (y up, the map's middle at the origin); clockwise degrees
// become counter-clockwise; a rectangle stands at its middle, a tile on its
// bottom-left corner, both turned about that corner.
TEST_P(TiledObjectPose, StandsWhereTiledDrewIt) {
    const PoseCase& c = GetParam();
    GameObject* copy = InStage(c.object);
    ASSERT_NE(copy, nullptr);
    // The first character of an empty string is its terminator, so *c.child is false and the copy
    // itself is measured.
    GameObject* at = *c.child ? ChildNamed(*copy, c.child) : copy;
    ASSERT_NE(at, nullptr);
    // The position is read in the world, the angle and scale relative to the parent. The angle is
    // expected signed: a quarter turn clockwise is -90, not 270.
    Vector3 p = at->transform().position();
    EXPECT_NEAR(p.x, c.position.x, 1e-5f);
    EXPECT_NEAR(p.y, c.position.y, 1e-5f);
    EXPECT_NEAR(at->transform().localEulerAngles().z, c.rotation, 1e-4f);
    EXPECT_EQ(at->transform().localScale(), c.scale);
}

// The two Door rows read one object twice. Its In child stands at the pose of the door itself, and
// its Out child takes the pose of the object that the door's exit property names.
INSTANTIATE_TEST_SUITE_P(
    Objects, TiledObjectPose,
    ::testing::Values(PoseCase{"Rectangle", "GoalMark", "", {2.5f, 1, 0}, -90, {1, 1, 1}},
                      PoseCase{"TileTurnedOver", "Coin1", "", {-3.5f, -0.5f, 0}, 180, {1, 1, 1}},
                      PoseCase{"Point", "Coin2", "", {0, 2, 0}, 0, {1, 1, 1}},
                      PoseCase{"SizeAsScale", "Box", "", {0, 0.5f, 0}, 0, {2, 1, 1}},
                      PoseCase{"PoseOnAChild", "Door", "In", {2, -1, 0}, 0, {1, 1, 1}},
                      PoseCase{"LinkedObjectsPose", "Door", "Out", {4, -1, 0}, -45, {1, 1, 1}}),
    testing_support::CaseName());

// The scene's Find and InStage look in different places, so Start has to be found by the first and
// missed by the second. Way is missing from the scene because its class only lends its pose to the
// door that links to it.
TEST_F(TiledMapTest, SceneClassesStandInTheSceneAndTheRestInTheStage) {
    GameObject* start = rt.activeScene().Find("Start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->transform().parent()->gameObject().name(), "Test");
    EXPECT_EQ(holder->_goal.Get(), &start->transform()) << "the scene reaches it by id and path";
    EXPECT_EQ(InStage("Start"), nullptr);
    EXPECT_EQ(stage->name(), "TestStage");
    EXPECT_EQ(rt.activeScene().Find("Way"), nullptr) << "a marker places nothing";
}

// A property is named by component and field, as in MapDial._speed; for a field on a child, the
// child's name and a slash come first.
TEST_F(TiledMapTest, PropertiesOverrideFieldsOfTheCopyAndOfTheStage) {
    const MapDial* box = InStage("Box")->GetComponent<MapDial>();
    EXPECT_FLOAT_EQ(box->_speed, 2.5f);
    EXPECT_EQ(box->_count, 4);
    EXPECT_TRUE(box->_on);
    EXPECT_EQ(ChildNamed(*InStage("Box"), "Lid")->GetComponent<MapDial>()->_label, "lid");
    // 128 is 80 in hexadecimal: alpha is the first pair of digits in Tiled's text but the last
    // component of Color.
    EXPECT_EQ(box->_tint, engine::Color(1, 0, 0, 128 / 255.0f)) << "Tiled's #AARRGGBB";
    EXPECT_EQ(box->_target.Get(), InStage("Coin2")) << "an object property names its copy";
    // Has to end the test when the reference is unset, because the next line reads the path
    // through it.
    ASSERT_TRUE(box->_part);
    EXPECT_EQ(box->_part->path(), "templates/Marker.json") << "a file beside the map";
    EXPECT_EQ(box->_aim, Vector2(1, 2)) << "other kinds as their JSON text";
    const MapDial* root = stage->GetComponent<MapDial>();
    EXPECT_EQ(root->_label, "stage") << "the map's own properties set the stage's root";
}

TEST_F(TiledMapTest, BoundClassesGiveTheirCopiesToTheStageInDrawingOrder) {
    // The references land in the MapDial on the stage's root: Goal, which may occur once, fills
    // the single _goal, and the coins fill the list _coins.
    const MapDial* root = stage->GetComponent<MapDial>();
    EXPECT_EQ(root->_goal.Get(), &InStage("GoalMark")->transform());
    // Ends the test on a wrong count, since indexing past the end of a vector is undefined.
    ASSERT_EQ(root->_coins.size(), 2u);
    EXPECT_EQ(root->_coins[0].Get(), &InStage("Coin1")->transform())
        << "its class from the external tileset's tile";
    EXPECT_EQ(root->_coins[1].Get(), &InStage("Coin2")->transform());
}

// A chapter's pieces take its look: a map drawn from a tileset that the class
// table gives templates of its own places those for the classes it lists, and
// the table's own for the rest; a class it does not know is refused.
TEST(TiledMapByTileset, ATilesetsOwnTemplateReplacesTheClassTemplate) {
    TempContent content("tiled-map-by-tileset");
    testing_support::WriteMapFixture(content, FixtureMap());
    // Two tilesets are listed to tell them apart. The map uses Props.tsj, so that entry's Crate
    // applies; the Goal entry belongs to Other.tsj and must have no effect here.
    const std::string classes = R"({
      "stage": "templates/Stage.json",
      "classes": {
        "Start": {"template": "templates/Marker.json", "scene": true},
        "Goal": {"template": "templates/Marker.json"},
        "Coin": {"template": "templates/Marker.json"},
        "Crate": {"template": "templates/Crate.json", "size": "scale"},
        "Door": {"template": "templates/Door.json", "at": "In",
                 "links": {"exit": {"path": "Out", "required": true}}},
        "DoorExit": {"marker": true}},
      "byTileset": {"levels/tilesets/Props.tsj": {"Crate": "templates/BrassCrate.json"},
                    "levels/tilesets/Other.tsj": {"Goal": "templates/Crate.json"}}})";
    content.Write("levels/classes.json", classes);
    // This template places the plain Crate and adds a child to it. Brass on the copy therefore
    // shows which template was chosen, and Lid shows that the Crate inside it came along.
    content.Write("templates/BrassCrate.json",
                  R"({"place": "templates/Crate.json", "name": "BrassCrate",
                      "children": [{"name": "Brass"}]})");
    Runtime rt({.contentRoot = content.Root()});
    std::vector<ContentError> errors;
    const engine::Template* part =
        engine::ContentCache::Of(rt).LoadTemplate("levels/Test.tmj", errors);
    ASSERT_NE(part, nullptr) << (errors.empty() ? "" : errors.front().ToString());
    // Comes before Instantiate so that the copy has a scene to stand in.
    rt.CreateEmptyScene("T");
    GameObject* stage = engine::Instantiate(*part, {0, 0, 0});
    GameObject* box = ChildNamed(*stage, "Box");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(ChildNamed(*box, "Brass"), nullptr) << "the tileset's crate";
    EXPECT_NE(ChildNamed(*box, "Lid"), nullptr) << "placed over the class's own";
    EXPECT_NEAR(box->transform().localScale().x, 2.0f, 1e-4f) << "sized as the class says";
    // Lid is a child of the Crate template, so finding it under GoalMark would mean that the entry
    // for Other.tsj had been applied.
    EXPECT_EQ(ChildNamed(*ChildNamed(*stage, "GoalMark"), "Lid"), nullptr)
        << "another tileset's templates stay with that tileset's maps";

    // Barrel is not among the classes of this table, so there is no class template for the tileset
    // to replace.
    content.Write("levels/classes.json",
                  R"({"classes": {"Crate": {"template": "templates/Crate.json"}},
                      "byTileset": {"levels/tilesets/Props.tsj": {"Barrel": "templates/Crate.json"}}})");
    // A new Runtime, so that the template loaded above cannot answer for the rewritten table.
    Runtime fresh({.contentRoot = content.Root()});
    std::vector<ContentError> refused;
    engine::LogCapture quiet;
    EXPECT_EQ(engine::ContentCache::Of(fresh).LoadTemplate("levels/Test.tmj", refused), nullptr);
    std::string text;
    for (const ContentError& e : refused) text += e.ToString() + "\n";
    // The slashes inside the tileset's path are written ~1, as JSON Pointer requires, because a
    // plain slash would begin the next step of the pointer.
    EXPECT_NE(text.find("levels/classes.json: /byTileset/levels~1tilesets~1Props.tsj/Barrel: "
                        "'Barrel' is no class that places a template"),
              std::string::npos)
        << text;
}

// One way to spoil the map: change edits the good fixture in place before it is written, and the
// error text must then contain both where and says.
struct MapMistake {
    const char* name;
    std::function<void(ordered_json&)> change;
    const char* where;  // file: pointer
    const char* says;
};

class TiledMapRejection : public ::testing::TestWithParam<MapMistake> {};

// Loading the stage and checking the content both refuse the map and say where.
TEST_P(TiledMapRejection, NamesTheFileLayerAndObject) {
    TempContent content("tiled-map-rejection");
    ordered_json map = FixtureMap();
    GetParam().change(map);
    testing_support::WriteMapFixture(content, map);
    engine::LogCapture quiet;
    Runtime rt({.contentRoot = content.Root()});
    std::vector<ContentError> loading;
    EXPECT_EQ(engine::ContentCache::Of(rt).LoadTemplate("levels/Test.tmj", loading), nullptr);
    std::string text;
    for (const ContentError& e : loading) text += e.ToString() + "\n";
    // The added ": " marks the end of the pointer, so /layers/2/objects/4 is not matched by an
    // error at /layers/2/objects/4/properties/0.
    EXPECT_NE(text.find(std::string(GetParam().where) + ": "), std::string::npos) << text;
    EXPECT_NE(text.find(GetParam().says), std::string::npos) << text;
    // A second Runtime lets the check start without anything the failed load left behind. Only the
    // message is looked for here, not the pointer.
    Runtime fresh({.contentRoot = content.Root()});
    std::string checked;
    for (const ContentError& e : engine::ContentCache::Of(fresh).ValidateAll())
        checked += e.ToString() + "\n";
    EXPECT_NE(checked.find(GetParam().says), std::string::npos) << checked;
}

// Stops at the first object with the id. The objects after it move up by one index, and so do
// their JSON pointers; an id that is not there leaves the list as it was.
void Remove(ordered_json& map, int id) {
    ordered_json& list = FixtureObjects(map);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]["id"] == id) return list.erase(i);
}

// Gives a reference into the map, so assigning to the result edits the property in place and keeps
// its index, on which the expected pointers depend.
ordered_json& PropertyOf(ordered_json& map, int id, const char* name) {
    for (ordered_json& p : FixtureObject(map, id)["properties"])
        if (p["name"] == name) return p;
    // Reached when no property has that name; a reference has to refer to something that outlives
    // the call, and the map does.
    return map;
}

// In these cases the object with id n is at index n - 1, so id 5 is /layers/2/objects/4. Wrong
// counts belong to no single object and point at the root. Cell 42 is 5 * 8 + 2, hence column 2,
// row 5. Coin1 with gid 40 reads "(no class)" because its class comes from its tile, which is then
// not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, TiledMapRejection,
    ::testing::Values(
        MapMistake{"UnknownClass", [](ordered_json& m) { FixtureObject(m, 5)["type"] = "Barrel"; },
                   "levels/Test.tmj: /layers/2/objects/4",
                   "layer 'Things' (id 3), object 5 'Box' (Barrel): unknown class 'Barrel'"},
        MapMistake{"NoClass", [](ordered_json& m) { FixtureObject(m, 4)["type"] = ""; },
                   "levels/Test.tmj: /layers/2/objects/3", "object 4 'Coin2' (no class)"},
        MapMistake{"NoStart", [](ordered_json& m) { Remove(m, 1); }, "levels/Test.tmj: /",
                   "the map has 0 Start objects; it needs at least 1"},
        MapMistake{"NoGoal", [](ordered_json& m) { Remove(m, 2); }, "levels/Test.tmj: /",
                   "the map has 0 Goal objects; it needs at least 1"},
        MapMistake{"TwoGoals", [](ordered_json& m) { FixtureObject(m, 4)["type"] = "Goal"; },
                   "levels/Test.tmj: /",
                   "the map has 2 Goal objects (ids 2, 4); it takes at most 1"},
        MapMistake{"DoorWithoutExit",
                   [](ordered_json& m) { FixtureObject(m, 6).erase("properties"); },
                   "levels/Test.tmj: /layers/2/objects/5",
                   "object 6 'Door' (Door) has no 'exit' property naming the object it leads to"},
        MapMistake{"ExitNamesNoObject",
                   [](ordered_json& m) { PropertyOf(m, 6, "exit")["value"] = 99; },
                   "levels/Test.tmj: /layers/2/objects/5/properties/0",
                   "property 'exit': it names no object of the map"},
        MapMistake{"MarkerNobodyNames",
                   [](ordered_json& m) { PropertyOf(m, 6, "exit")["value"] = 4; },
                   "levels/Test.tmj: /layers/2/objects/6",
                   "object 7 'Way' (DoorExit) is a marker that no object's link names"},
        MapMistake{"Isometric", [](ordered_json& m) { m["orientation"] = "isometric"; },
                   "levels/Test.tmj: /orientation",
                   "the map is isometric; the game reads orthogonal maps"},
        MapMistake{"Infinite", [](ordered_json& m) { m["infinite"] = true; },
                   "levels/Test.tmj: /infinite", "the map is infinite"},
        MapMistake{"TileOutsideTilesets", [](ordered_json& m) { m["layers"][0]["data"][42] = 77; },
                   "levels/Test.tmj: /layers/0/data",
                   "layer 'Ground' (id 1): tile 77 at column 2, row 5 is outside every tileset"},
        MapMistake{"TileObjectOutsideTilesets",
                   [](ordered_json& m) { FixtureObject(m, 3)["gid"] = 40; },
                   "levels/Test.tmj: /layers/2/objects/2/gid",
                   "object 3 'Coin1' (no class) is a tile outside every tileset"},
        MapMistake{"PropertyOfTheWrongType",
                   [](ordered_json& m) {
                       // Replaces the whole property. The value true agrees with the type bool, so
                       // the error is about a bool given to a float field; in the next case the
                       // value disagrees with the property's own type.
                       PropertyOf(m, 5, "MapDial._speed") = {
                           {"name", "MapDial._speed"}, {"type", "bool"}, {"value", true}};
                   },
                   "levels/Test.tmj: /layers/2/objects/4/properties/0",
                   "object 5 'Box' (Crate), property 'MapDial._speed' (MapDial._speed holds a "
                   "float): the property is of Tiled's type bool"},
        MapMistake{"PropertyValueNotItsType",
                   [](ordered_json& m) { PropertyOf(m, 5, "MapDial._count")["value"] = "four"; },
                   "levels/Test.tmj: /layers/2/objects/4/properties/1/value",
                   "property 'MapDial._count' says it is a int and holds string"},
        MapMistake{
            "PropertyNamesNoField",
            [](ordered_json& m) { PropertyOf(m, 5, "MapDial._count")["name"] = "MapDial._cnt"; },
            "levels/Test.tmj: /layers/2/objects/4/properties/1", "MapDial has no field '_cnt'"},
        MapMistake{"PropertyOnAChildWithoutTheComponent",
                   [](ordered_json& m) {
                       // Only the name changes, so the property stays at index 2. The child Lid
                       // exists, which takes the lookup as far as the component before it fails.
                       PropertyOf(m, 5, "MapDial._on")["name"] = "Lid/BoxCollider2D._isTrigger";
                   },
                   "levels/Test.tmj: /layers/2/objects/4/properties/2",
                   "object 5 'Box' (Crate), property 'Lid/BoxCollider2D._isTrigger': object 'Lid' "
                   "has no BoxCollider2D"},
        MapMistake{"ValueTheFieldCannotRead",
                   [](ordered_json& m) { PropertyOf(m, 5, "MapDial._aim")["value"] = "[1]"; },
                   "levels/Test.tmj: /layers/2/objects/4/properties/7",
                   "property 'MapDial._aim': expected [x, y]"},
        MapMistake{"CompressedLayer",
                   [](ordered_json& m) {
                       // The data turns from an array of numbers into a string as well, yet the
                       // error has to name the compression and not the data.
                       m["layers"][0]["compression"] = "zlib";
                       m["layers"][0]["encoding"] = "base64";
                       m["layers"][0]["data"] = "eJw=";
                   },
                   "levels/Test.tmj: /layers/0/compression", "layer 'Ground' (id 1) is compressed"},
        MapMistake{
            "Polygon",
            [](ordered_json& m) {
                // The inner lists are name and value pairs and become objects; the outer list
                // holds no such pairs and becomes an array of two points.
                FixtureObject(m, 4)["polygon"] = {{{"x", 0}, {"y", 0}}, {{"x", 4}, {"y", 4}}};
            },
            "levels/Test.tmj: /layers/2/objects/3",
            "object 4 'Coin2' (Coin) is a polygon; the game places points, rectangles, "
            "ellipses and tiles"},
        MapMistake{"UnknownLayerProperty",
                   [](ordered_json& m) { m["layers"][1]["properties"][0]["name"] = "solidly"; },
                   "levels/Test.tmj: /layers/1/properties/0",
                   "layer 'Decor' (id 2), property 'solidly': unknown"},
        MapMistake{"TilesetInXml",
                   [](ordered_json& m) { m["tilesets"][1]["source"] = "tilesets/Props.tsx"; },
                   "levels/Test.tmj: /tilesets/1/source",
                   "tileset 'tilesets/Props.tsx' is not saved as JSON"},
        // Both read as id 0: the second must not be reported at an "id" it does not have.
        MapMistake{"TwoObjectsWithoutIds",
                   [](ordered_json& m) {
                       FixtureObject(m, 3).erase("id");
                       FixtureObject(m, 4).erase("id");
                   },
                   "levels/Test.tmj: /layers/2/objects/3", "\"id\" is missing"},
        MapMistake{"LinkPastAnInt",
                   [](ordered_json& m) { PropertyOf(m, 6, "exit")["value"] = 1e12; },
                   "levels/Test.tmj: /layers/2/objects/5/properties/0/value",
                   "property 'exit' says it is a object and holds number"}),
    testing_support::CaseName());

// A picture the system cannot look at (here a link to itself) is the
// tileset's error, when loading and when checking, never an abort.
TEST(TiledMapFiles, ATilesetPictureThatLinksToItselfIsAnErrorOfItsTileset) {
    TempContent content("tiled-map-picture-loop");
    testing_support::WriteMapFixture(content, FixtureMap());
    const std::filesystem::path picture =
        std::filesystem::path(content.Root()) / "levels/tilesets/Props.png";
    // create_symlink fails when the name is taken, so the fixture's picture has to go first. A
    // relative target is resolved from the link's own folder, which makes Props.png lead to
    // itself.
    std::filesystem::remove(picture);
    std::filesystem::create_symlink("Props.png", picture);
    engine::LogCapture quiet;
    // The closing words are the system's text for ELOOP, the error for links that never reach a
    // file. The rest names the tileset's file and not the map that uses it.
    const std::string says =
        "levels/tilesets/Props.tsj: /: tileset 'Props': its picture levels/tilesets/Props.png "
        "cannot be read: Too many levels of symbolic links";
    Runtime rt({.contentRoot = content.Root()});
    std::vector<ContentError> loading;
    EXPECT_EQ(engine::ContentCache::Of(rt).LoadTemplate("levels/Test.tmj", loading), nullptr);
    // Has to come before front(), which is undefined on an empty vector.
    ASSERT_FALSE(loading.empty());
    // When loading, this must be the first error and match in full; the check below may report
    // others around it.
    EXPECT_EQ(loading.front().ToString(), says);
    Runtime fresh({.contentRoot = content.Root()});
    std::string checked;
    for (const ContentError& e : engine::ContentCache::Of(fresh).ValidateAll())
        checked += e.ToString() + "\n";
    EXPECT_NE(checked.find(says), std::string::npos) << checked;
}

}  // namespace
