#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentCache.h"
#include "engine/data/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestContent.h"

using nlohmann::json;

namespace {

json Property(const char* name, const char* type, json value) {
    return json{{"name", name}, {"type", type}, {"value", std::move(value)}};
}

json MapObject(int id, const char* name, const char* type, double x, double y, double w = 64,
               double h = 64) {
    return json{{"id", id}, {"name", name}, {"type", type}, {"x", x},
                {"y", y},   {"width", w},   {"height", h},  {"rotation", 0}};
}

// An 8 x 6 map of 64-pixel tiles (one unit each) with no ground, holding
// the spawn point and goal every map needs and then `pieces`.
json MapOf(json pieces) {
    json spawn = MapObject(1, "", "SpawnPoint", 32, 32);
    spawn["point"] = true;
    json goal = MapObject(2, "", "Goal", 320, 32);
    goal["point"] = true;
    json objects = {spawn, goal};
    for (json& piece : pieces) objects.push_back(std::move(piece));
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
              {{"id", 2}, {"name", "Objects"}, {"type", "objectgroup"}, {"objects", objects}}}}};
}

// A moving and a turning block whose curves and rates are the objects'
// custom properties, the moving one drawn turned a quarter.
json MapOfMovingPieces() {
    json mover = MapObject(3, "Mover", "MovingBlock", 96, 96);
    mover["rotation"] = -90;  // counter-clockwise on screen: its own x points up
    mover["properties"] = {Property("SimpleMoveX._speedCurve", "string", "[[0, 2], [5, 2]]"),
                           Property("SimpleMoveX._rateOfSpeed", "float", 1.5),
                           Property("SimpleMoveX._effectTime", "float", 1)};
    json turner = MapObject(4, "Turner", "TurningBlock", 256, 96);
    turner["properties"] = {Property("SimpleRotate._rotateCurve", "string", "[[0, 45], [5, 45]]"),
                            Property("SimpleRotate._effectTime", "float", 2)};
    return MapOf({mover, turner});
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

// The pieces that keep moving for a whole level: each repeats its motion
// (a patrol, a pulse) cycle after cycle from its template's looping curve,
// and goes through the physics as a kinematic body so contacts see it.
TEST(MapPieces, LoopingPiecesRepeatTheirMotionCycleAfterCycle) {
    testing_support::TempContent content("map-looping-pieces");
    content.CopyShippedContent();
    json patrol = MapObject(3, "Patrol", "MovingSpikes", 64, 192, 128, 32);
    json late = MapObject(4, "Late", "MovingSpikes", 64, 256, 128, 32);
    late["properties"] = {Property("SimpleMoveX._curveTimer", "float", 2)};
    json spinner = MapObject(5, "Spinner", "TurningSpikes", 256, 192, 192, 32);
    json block = MapObject(6, "Block", "PulsingBlock", 384, 192, 128, 128);
    json teeth = MapObject(7, "Teeth", "PulsingSpikes", 384, 320, 64, 32);
    content.Write("levels/Looping.tmj", MapOf({patrol, late, spinner, block, teeth}).dump());
    engine::Runtime rt({.contentRoot = content.Root()});
    rt.CreateEmptyScene("Pieces");
    std::vector<engine::ContentError> errors;
    const engine::Template* stage =
        engine::ContentCache::Of(rt).LoadTemplate("levels/Looping.tmj", errors);
    ASSERT_NE(stage, nullptr) << errors.front().ToString();
    engine::GameObject* copy = engine::Instantiate(*stage, {0, 0, 0});
    auto find = [&](const char* path) -> engine::Transform& {
        engine::Transform* t = copy->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return *t;
    };
    engine::Transform& patrolT = find("Patrol");
    engine::Transform& lateT = find("Late");
    engine::Transform& spinnerT = find("Spinner");
    engine::Transform& blockPulse = *find("Block").Find("Pulse");
    engine::Transform& teethPulse = *find("Teeth").Find("Pulse");
    for (engine::Transform* hazard : {&patrolT, &spinnerT, &teethPulse}) {
        EXPECT_EQ(hazard->gameObject().tag(), "DeathCollider") << hazard->gameObject().name();
        auto* body = hazard->gameObject().GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr) << hazard->gameObject().name();
        EXPECT_EQ(body->bodyType(), engine::Rigidbody2D::BodyType::Kinematic);
    }
    EXPECT_NEAR(find("Block").localScale().x, 2, 1e-4f) << "the drawn size is the block's";

    const float startX = patrolT.position().x, lateStartX = lateT.position().x;
    struct Sample {
        float patrolX, lateX, spin, blockScale, teethHeight;
    };
    auto sample = [&] {
        return Sample{patrolT.position().x - startX, lateT.position().x - lateStartX,
                      spinnerT.localEulerAngles().z, blockPulse.lossyScale().x,
                      teethPulse.localScale().y};
    };
    rt.RunFrames(100, 0.02f);  // 2 s: the patrol at its far end, the block small
    const Sample first = sample();
    EXPECT_GT(first.patrolX, 1.4f) << "out along its own x";
    EXPECT_LT(first.lateX, first.patrolX - 1) << "a later phase is elsewhere on the path";
    EXPECT_NEAR(first.blockScale, 2 * 0.3f, 0.05f) << "shrunk to a third, on the drawn size";
    EXPECT_LT(first.teethHeight, 0.1f) << "sunk";
    rt.RunFrames(100, 0.02f);  // 4 s: one whole patrol and back
    EXPECT_NEAR(patrolT.position().x - startX, 0, 0.05f) << "back where it started";
    // Ten minutes of play later the same phase shows the same pose: nothing
    // has stopped, drifted or run out.
    rt.RunFrames(598 * 50, 0.02f);
    const Sample later = sample();
    EXPECT_NEAR(later.patrolX, first.patrolX, 0.05f);
    EXPECT_NEAR(later.lateX, first.lateX, 0.05f);
    EXPECT_NEAR(later.blockScale, first.blockScale, 0.01f);
    EXPECT_NEAR(later.teethHeight, first.teethHeight, 0.01f);
    EXPECT_NEAR(std::remainder(later.spin - first.spin, 360.0f), 0, 1.0f) << "a quarter a second";
}

}  // namespace
