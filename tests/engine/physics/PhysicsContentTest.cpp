/*
 * Loads one JSON level through the runtime and checks that the values written in it reach live
 * components. A temporary content folder gets the project, the scene and the material before the
 * runtime is built on it. The test then walks the root objects in file order, reads settings back
 * through getters, and ends with point and overlap queries that show the colliders also stand
 * where the level puts them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestContent.h"

using engine::GameObject;
using engine::Rigidbody2D;

namespace {

// The order of objects matters, since the test takes Ground, Crate and Ball as roots 0, 1 and 2.
const char* kLevel = R"({"objects": [
  {"name": "Ground", "layer": "Ground", "components": [
    {"type": "EdgeCollider2D", "_points": [[5, 0], [-5, 0]], "_material": {"asset": "assets/Ice.json"}}]},
  {"name": "Crate", "transform": {"position": [0, 3]}, "components": [
    {"type": "Rigidbody2D", "_bodyType": "Kinematic", "_gravityScale": 0.5, "_fixedRotation": true},
    {"type": "BoxCollider2D", "_size": [2, 1], "_offset": [0, 0.5], "_isTrigger": true}]},
  {"name": "Ball", "transform": {"position": [3, 3]}, "components": [
    {"type": "CircleCollider2D", "_radius": 0.25},
    {"type": "PolygonCollider2D", "_points": [[0, 0], [1, 0], [0, 1]]}]}
]})";

TEST(PhysicsContentTest, LevelScenesAuthorBodiesCollidersAndMaterials) {
    testing_support::TempContent content("physics-content");
    content.Write("project.json", R"({"scenes": ["Level"], "layers": {"8": "Ground"}})");
    content.Write("scenes/Level.json", kLevel);
    content.Write("assets/Ice.json",
                  R"({"type": "PhysicsMaterial2D", "_friction": 0.05, "_bounciness": 0.5})");
    engine::Runtime rt({.contentRoot = content.Root()});
    // Capture starts after the runtime is built, so the count covers errors logged from the scene
    // load onwards.
    engine::LogCapture log;
    ASSERT_TRUE(rt.LoadSceneNow("Level"));
    EXPECT_EQ(log.ErrorCount(), 0);
    auto roots = rt.activeScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 3u);

    auto* edge = roots[0]->GetComponent<engine::EdgeCollider2D>();
    ASSERT_NE(edge->sharedMaterial(), nullptr);
    EXPECT_FLOAT_EQ(edge->sharedMaterial()->friction(), 0.05f);
    EXPECT_FLOAT_EQ(edge->sharedMaterial()->bounciness(), 0.5f);
    EXPECT_EQ(edge->points().size(), 2u);

    auto* rb = roots[1]->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType(), Rigidbody2D::BodyType::Kinematic);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_TRUE(rb->fixedRotation());
    auto* box = roots[1]->GetComponent<engine::BoxCollider2D>();
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->attachedRigidbody(), rb);
    // The crate stands at (0, 3), so its box covers x from -1 to 1 and y from 3 to 4. With the
    // offset lost it would cover y from 2.5 to 3.5 and both answers would flip.
    EXPECT_TRUE(box->OverlapPoint({0.9f, 3.9f})) << "size 2 x 1 around the offset";
    EXPECT_FALSE(box->OverlapPoint({0.9f, 2.9f}));

    EXPECT_FLOAT_EQ(roots[2]->GetComponent<engine::CircleCollider2D>()->radius(), 0.25f);
    // Relative to the ball at (3, 3) the point is (0.2, 0.2), inside the triangle because 0.2 +
    // 0.2 is less than 1.
    EXPECT_TRUE(roots[2]->GetComponent<engine::PolygonCollider2D>()->OverlapPoint({3.2f, 3.2f}));
    // No step has run since the load, so the query must find the edge at y = 0 straight away.
    EXPECT_EQ(
        engine::Physics2D::OverlapCircleAll({0, 0}, 0.1f, engine::LayerMask::GetMask("Ground"))
            .size(),
        1u);
}

}  // namespace
