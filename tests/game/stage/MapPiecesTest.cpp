#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentCache.h"
#include "engine/data/Template.h"
#include "support/TestContent.h"

using nlohmann::json;

namespace {

// A map of the game's own classes: the spawn point and goal every map needs,
// and a moving and a turning block whose curves and rates are the objects'
// custom properties, the moving one drawn turned a quarter.
json MapOfMovingPieces() {
    auto property = [](const char* name, const char* type, json value) {
        return json{{"name", name}, {"type", type}, {"value", std::move(value)}};
    };
    auto object = [](int id, const char* name, const char* type, double x, double y) {
        return json{{"id", id}, {"name", name}, {"type", type}, {"x", x},
                    {"y", y},   {"width", 64},  {"height", 64}, {"rotation", 0}};
    };
    json mover = object(3, "Mover", "MovingBlock", 96, 96);
    mover["rotation"] = -90;  // counter-clockwise on screen: its own x points up
    mover["properties"] = {property("SimpleMoveX._speedCurve", "string", "[[0, 2], [5, 2]]"),
                           property("SimpleMoveX._rateOfSpeed", "float", 1.5),
                           property("SimpleMoveX._effectTime", "float", 1)};
    json turner = object(4, "Turner", "TurningBlock", 256, 96);
    turner["properties"] = {property("SimpleRotate._rotateCurve", "string", "[[0, 45], [5, 45]]"),
                            property("SimpleRotate._effectTime", "float", 2)};
    json spawn = object(1, "", "SpawnPoint", 32, 32);
    spawn["point"] = true;
    json goal = object(2, "", "Goal", 320, 32);
    goal["point"] = true;
    json cells = json::array();
    for (int i = 0; i < 48; ++i) cells.push_back(0);
    return {{"orientation", "orthogonal"},
            {"width", 8},
            {"height", 6},
            {"tilewidth", 64},
            {"tileheight", 64},
            {"tilesets", json::array()},
            {"layers",
             {{{"id", 1},
               {"name", "Ground"},
               {"type", "tilelayer"},
               {"width", 8},
               {"height", 6},
               {"data", cells}},
              {{"id", 2},
               {"name", "Objects"},
               {"type", "objectgroup"},
               {"objects", {spawn, goal, mover, turner}}}}}};
}

// What the properties set is what moves: the mover goes 2 x 1.5 units a second
// along its own x for a second, up the screen as drawn; the turner turns 45
// degrees a second for two.
TEST(MapPieces, MovingAndTurningBlocksFollowTheCurvesTheirPropertiesGive) {
    testing_support::TempContent content("map-pieces");
    content.CopyShippedContent();
    content.Write("levels/Moving.tmj", MapOfMovingPieces().dump());
    engine::Runtime rt({.contentRoot = content.Root()});
    rt.CreateEmptyScene("Pieces");
    std::vector<engine::ContentError> errors;
    const engine::Template* stage =
        engine::ContentCache::Of(rt).LoadTemplate("levels/Moving.tmj", errors);
    ASSERT_NE(stage, nullptr) << errors.front().ToString();
    engine::GameObject* copy = engine::Instantiate(*stage, {0, 0, 0});
    engine::GameObject& mover = copy->transform().Find("Mover")->gameObject();
    engine::GameObject& turner = copy->transform().Find("Turner")->gameObject();
    const engine::Vector3 start = mover.transform().position();
    EXPECT_NEAR(mover.transform().localEulerAngles().z, 90, 1e-4f);
    rt.RunFrames(100, 0.02f);
    const engine::Vector3 end = mover.transform().position();
    EXPECT_NEAR(end.x - start.x, 0, 0.01f);
    EXPECT_NEAR(end.y - start.y, 3, 0.07f) << "one second at 3 units a second";
    EXPECT_NEAR(turner.transform().localEulerAngles().z, 90, 1.0f);
}

}  // namespace
