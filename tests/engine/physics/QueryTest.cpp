/*
 * Checks the hits, normals, points and distances that overlap and cast queries return around a
 * floor and a wall. A cast with no direction and no distance serves as a touch test at one place,
 * while the sweeps measure travel to a surface. The fixture builds the two boxes anew for each
 * test and creates the floor before the wall, an order that the tie between equal distances relies
 * on. Bad shapes must give an empty result and a logged error.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "support/CaseName.h"
#include "support/PhysicsScene.h"

using engine::GameObject;
using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Vector2;
using testing_support::PhysicsScene;
using Body = PhysicsScene::Body;

namespace {

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Floor top at y = 0 over x in [-5, 5]; a wall on the left with its face at x = -5.
class QueryTest : public ::testing::Test {
protected:
    // Boxes are given by centre and size: the floor covers y from -1 to 0, and the wall x from -6
    // to -5 and y from -1 to 5.
    QueryTest() {
        floor = s.Box("Floor", {0, -0.5f}, {10, 1});
        wall = s.Box("Wall", {-5.5f, 2}, {1, 6});
    }
    const RaycastHit2D* HitOf(const std::vector<RaycastHit2D>& hits, GameObject* o) {
        for (const RaycastHit2D& h : hits)
            if (&h.Collider->gameObject() == o) return &h;
        return nullptr;
    }
    PhysicsScene s;
    GameObject* floor;
    GameObject* wall;
};

struct SurfaceCase {
    const char* name;
    Vector2 centre;
    Vector2 normal;
    Vector2 point;
};

// The parameter comes in through WithParamInterface because QueryTest already derives from Test;
// TestWithParam would bring in a second Test base.
class CircleAtSurface : public QueryTest, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(CircleAtSurface, GivesTheOutwardNormalAtTheNearestPoint) {
    auto hits = Physics2D::CircleCastAll(GetParam().centre, 0.5f, {}, 0);
    ASSERT_EQ(hits.size(), 1u);
    ExpectNear(hits[0].Normal, GetParam().normal);
    ExpectNear(hits[0].Point, GetParam().point);
    EXPECT_EQ(hits[0].Distance, 0.0f);
}

// At the outer corner the nearest point is (5, 0), so the offset (0.2, 0.2) of length 0.283 lies
// within the radius and scales to the diagonal normal. A centre inside the floor is 0.1 from the
// top and 0.9 from the bottom, so it is pushed out upwards.
INSTANTIATE_TEST_SUITE_P(
    Places, CircleAtSurface,
    ::testing::Values(SurfaceCase{"OnFloor", {0, 0.3f}, {0, 1}, {0, 0}},
                      SurfaceCase{"AtWall", {-4.7f, 3}, {1, 0}, {-5, 3}},
                      SurfaceCase{"OuterCorner", {5.2f, 0.2f}, {0.70710677f, 0.70710677f}, {5, 0}},
                      SurfaceCase{"UnderFloorSide", {5.3f, -0.5f}, {1, 0}, {5, -0.5f}},
                      SurfaceCase{"CentreInsideFloor", {0, -0.1f}, {0, 1}, {0, 0}}),
    testing_support::CaseName());

// The centre is 0.3 from both surfaces, and both hits have distance 0. Summing the normals checks
// them without depending on which comes first.
TEST_F(QueryTest, InnerCornerGivesBothSurfacesWhoseNormalsSumToTheDiagonal) {
    auto hits = Physics2D::CircleCastAll({-4.7f, 0.3f}, 0.5f, {}, 0);
    ASSERT_EQ(hits.size(), 2u);
    ExpectNear(hits[0].Normal + hits[1].Normal, {1, 1});
    EXPECT_EQ(&hits[0].Collider->gameObject(), floor) << "ties go in creation order";
}

TEST_F(QueryTest, LayerMaskLeavesOutOtherLayers) {
    floor->SetLayer(Physics2D::NameToLayer("Ground"));
    wall->SetLayer(Physics2D::NameToLayer("Enemy"));
    // The layers change after the colliders exist, so Refilter runs before the masked queries.
    Physics2D::Refilter();
    Vector2 corner{-4.7f, 0.3f};
    EXPECT_EQ(Physics2D::CircleCastAll(corner, 0.5f, {}, 0).size(), 2u);
    auto ground =
        Physics2D::CircleCastAll(corner, 0.5f, {}, 0, engine::LayerMask::GetMask("Ground"));
    ASSERT_EQ(ground.size(), 1u);
    EXPECT_EQ(&ground[0].Collider->gameObject(), floor);
    EXPECT_EQ(
        Physics2D::OverlapCircleAll(corner, 0.5f, engine::LayerMask::GetMask("Player")).size(), 0u);
    engine::LogCapture log;
    // The unknown name adds no bit, while the known one still gives bit 8.
    EXPECT_EQ(engine::LayerMask::GetMask("Ground", "Nowhere"), 1 << 8);
    EXPECT_EQ(log.ErrorCount(), 1) << "an unknown layer name is reported";
}

TEST_F(QueryTest, BoxQueryAtTheOriginFindsTheFloorBelowIt) {
    // The flat box reaches down to y = -0.1. Turned by 45 degrees its half diagonal of 0.707
    // reaches -0.307, yet the normal and point must stay the same.
    for (float angle : {0.0f, 45.0f}) {
        auto hits = Physics2D::BoxCastAll({0, 0.4f}, {1, 1}, angle, {}, 0);
        ASSERT_EQ(hits.size(), 1u) << angle;
        ExpectNear(hits[0].Normal, {0, 1});
        ExpectNear(hits[0].Point, {0, 0});
    }
    // The flat box now ends at y = 0.1 and misses, while the turned one reaches -0.107 and
    // touches.
    EXPECT_TRUE(Physics2D::BoxCastAll({0, 0.6f}, {1, 1}, 0, {}, 0).empty())
        << "a hair above the floor";
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0.6f}, {1, 1}, 45).size(), 1u)
        << "turned, its corner reaches down";
}

// Box2D's shape cast stops within its 5 mm slop of the surface.
TEST_F(QueryTest, SweepsReportHowFarTheShapeTravelled) {
    auto circle = Physics2D::CircleCastAll({0, 3}, 0.5f, {0, -1}, 5);
    ASSERT_EQ(circle.size(), 1u);
    EXPECT_NEAR(circle[0].Distance, 2.5f, 0.02f);
    ExpectNear(circle[0].Normal, {0, 1});
    // The direction is not of unit length, yet the distance is real travel: dropping 2.5 along the
    // diagonal takes 2.5 times the root of 2, about 3.54. The wall is missed because the box is
    // already below it, at y = -3.5, when it gets that far left.
    auto box = Physics2D::BoxCastAll({2, 3}, {1, 1}, 0, {-1, -1}, 10);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_NEAR(box[0].Distance, 2.5f * std::sqrt(2.0f), 0.02f);
    ExpectNear(box[0].Normal, {0, 1}, 1e-3f);
    // The sweep goes on past the floor it overlaps at the start. The circle's left side begins at
    // x = 1.5, which leaves 6.5 to the wall's face at -5.
    auto both = Physics2D::CircleCastAll({2, 0.3f}, 0.5f, {-1, 0}, 10);
    ASSERT_EQ(both.size(), 2u) << "the floor it starts on, then the wall";
    EXPECT_EQ(&both[0].Collider->gameObject(), floor);
    EXPECT_EQ(both[0].Distance, 0.0f);
    EXPECT_NEAR(both[1].Distance, 6.5f, 0.02f);
    ExpectNear(both[1].Normal, {1, 0}, 1e-3f);
    EXPECT_TRUE(Physics2D::CircleCastAll({0, 3}, 0.5f, {0, -1}, 2).empty())
        << "stops short of the floor";
}

TEST_F(QueryTest, FindsBodiesWhereTheyAreNowAndChainsBothSides) {
    GameObject* ball = s.Circle("Ball", {2, 5}, 0.5f);
    PhysicsScene::MakeMover(*ball);
    // The move is carried out by the step, after which the old place must be empty and the ball
    // must reach to x = 3.5.
    PhysicsScene::BodyOf(*ball).MovePosition({3, 5});
    s.Steps(1);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({2, 5}, 0.1f).empty());
    EXPECT_EQ(Physics2D::OverlapCircleAll({3.4f, 5}, 0.1f).size(), 1u);

    GameObject* ledge = s.Rt().CreateGameObject("Ledge");
    // The ledge is queried without a step in between. A circle 0.3 above it and one 0.3 below must
    // both touch, with normals that point to the circle's own side.
    ledge->AddComponent<engine::EdgeCollider2D>()->SetPoints({{2, 8}, {-2, 8}});
    for (float y : {8.3f, 7.7f}) {
        auto hits = Physics2D::CircleCastAll({0, y}, 0.5f, {}, 0);
        ASSERT_EQ(hits.size(), 1u);
        ExpectNear(hits[0].Normal, {0, y > 8 ? 1.0f : -1.0f});
    }
}

TEST_F(QueryTest, BadQueryShapesAreReportedAndFindNothing) {
    engine::LogCapture log;
    // A circle of radius 1 at the origin would touch the floor, so an empty result here comes from
    // the refusal and not from a miss. The three calls have a negative radius, a zero width and an
    // endless distance.
    EXPECT_TRUE(Physics2D::CircleCastAll({0, 0}, -1, {}, 0).empty());
    EXPECT_TRUE(Physics2D::BoxCastAll({0, 0}, {0, 1}, 0, {}, 0).empty());
    EXPECT_TRUE(Physics2D::CircleCastAll({0, 0}, 1, {0, -1}, INFINITY).empty());
    EXPECT_EQ(log.ErrorCount(), 3);
}

}  // namespace
