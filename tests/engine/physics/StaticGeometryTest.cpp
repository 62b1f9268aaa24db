/*
 * Checks colliders that have no moving body: where they stand, what they block, and what is left
 * when one is moved, switched off or malformed. Most tests build boxes, drop or push a ball
 * against them, run steps and read where it stops; overlap queries show which colliders are
 * present. A recurring rule is that touching or overlapping boxes act as one solid for moving
 * shapes, yet can be found, filtered and removed one by one.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/CaseName.h"
#include "support/PhysicsScene.h"

using engine::GameObject;
using engine::Physics2D;
using engine::Rigidbody2D;
using engine::Vector2;
using testing_support::PhysicsScene;
using Body = PhysicsScene::Body;

namespace {

TEST(StaticGeometryTest, ColliderMovedByItsTransformOrAParentMovesBeforeTheNextStep) {
    PhysicsScene s;
    GameObject* platform = s.Rt().CreateGameObject("Platform");
    GameObject* tile = s.Box("Tile", {0, 0}, {2, 0.5f});
    // The tile moves through its parent and the other box by its own transform, so both ways of
    // moving are covered. The first step runs with both at their old places, which gives the
    // second one something to move.
    tile->transform().SetParent(&platform->transform());
    GameObject* lone = s.Box("Lone", {10, 0}, {1, 1});
    s.Steps(1);
    platform->transform().SetPosition({0, 5});
    lone->transform().SetPosition({10, 5});
    lone->transform().SetLocalScale({2, 2, 1});
    s.Steps(1);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.1f).empty())
        << "nothing left at the old place";
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 5}, 0.1f).size(), 1u);
    // At its first size the box ended at x = 10.5. Scaled by 2 it reaches 11, so a probe at 10.9
    // shows that the scale arrived along with the position.
    EXPECT_EQ(Physics2D::OverlapCircleAll({10.9f, 5}, 0.05f).size(), 1u) << "scaled to 2 x 2";

    GameObject* ball = s.Circle("Ball", {0, 7}, 0.5f);
    s.Steps(60);
    // The tile is 0.5 high and centred at y = 5, so its top is at 5.25 and the ball rests one
    // radius above.
    EXPECT_NEAR(PhysicsScene::BodyOf(*ball).position().y, 5.25f + 0.5f, 0.01f)
        << "lands where the tile is now";
}

TEST(StaticGeometryTest, StaticCollidersShareAFewBodies) {
    PhysicsScene s;
    for (int i = 0; i < 3000; ++i)
        s.Box("T", {static_cast<float>(i % 100) * 2, static_cast<float>(i / 100) * 2}, {1, 1});
    EXPECT_LE(s.World().BodyCount(), 16);
    // The last box, number 2999, stands at x = 99 * 2 and y = 29 * 2. Boxes are 2 apart and 1
    // wide, so the probe can touch no neighbour.
    EXPECT_EQ(Physics2D::OverlapCircleAll({198, 58}, 0.1f).size(), 1u);
}

TEST(StaticGeometryTest, ShapesWithNoAreaAreReportedAndLeftOut) {
    PhysicsScene s;
    engine::LogCapture log;
    // A box without height and three points on one line both enclose nothing. Two steps run so
    // that an error repeated in each step would raise the count.
    s.Box("Flat", {0, 0}, {1, 0});
    GameObject* dot = s.Rt().CreateGameObject("Dot");
    dot->AddComponent<engine::PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    s.Steps(2);
    EXPECT_EQ(log.ErrorCount(), 2) << "each reported once";
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.5f).empty());
}

TEST(StaticGeometryTest, ConcavePolygonIsSolidWhereDrawnAndOpenInItsNotch) {
    PhysicsScene s;
    GameObject* cup = s.Rt().CreateGameObject("Cup");
    // A U shape 3 wide and 2 high with a 1 x 1.5 notch in the top middle.
    cup->AddComponent<engine::PolygonCollider2D>()->SetPoints(
        {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 0.5f}, {1, 0.5f}, {1, 2}, {0, 2}});
    // The first probe is in the left arm and the second in the notch, which a convex hull around
    // the points would fill.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.5f, 1.5f}, 0.05f).size(), 1u);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({1.5f, 1.5f}, 0.05f).empty());
    GameObject* ball = s.Circle("Ball", {1.5f, 4}, 0.3f);
    s.Steps(80);
    // The notch is 1 wide with its bottom at y = 0.5, so a ball of radius 0.3 fits and rests at
    // 0.8.
    EXPECT_NEAR(PhysicsScene::BodyOf(*ball).position().y, 0.8f, 0.02f) << "drops into the notch";
}

TEST(StaticGeometryTest, RemovingATileReopensTheFloorBeneathIt) {
    PhysicsScene s;
    std::vector<GameObject*> tiles;
    for (int i = 0; i < 5; ++i)
        tiles.push_back(s.Box("Tile", {static_cast<float>(i), -0.5f}, {1, 1}));
    // The tiles cover x from -0.5 to 4.5 without gaps. Taking out the middle one opens x from 1.5
    // to 2.5, wide enough for the ball.
    tiles[2]->SetActive(false);
    GameObject* ball = s.Circle("Ball", {2, 1}, 0.3f);
    s.Steps(60);
    EXPECT_LT(PhysicsScene::BodyOf(*ball).position().y, -1.0f) << "falls through the gap";
    tiles[2]->SetActive(true);
    // The ball is far below and falling fast by now, so both its place and its velocity are reset
    // before the second drop.
    PhysicsScene::BodyOf(*ball).SetPosition({2, 1});
    PhysicsScene::BodyOf(*ball).SetVelocity({});
    s.Steps(60);
    EXPECT_NEAR(PhysicsScene::BodyOf(*ball).position().y, 0.3f, 0.01f)
        << "the tile is back and closed";
}

// The two boxes share a face at x = 0.5. It cannot be treated as hidden inside one solid, because
// a ball that passes through the ghost wall still has to be stopped there.
TEST(StaticGeometryTest, TilesOfDifferentLayersKeepTheFacesBetweenThem) {
    PhysicsScene s;
    s.Box("Rock", {0, 0}, {1, 1});
    GameObject* ghost = s.Box("GhostWall", {1, 0}, {1, 1});
    ghost->SetLayer(Physics2D::NameToLayer("Enemy"));
    Physics2D::Refilter();
    GameObject* ball = s.Circle("Ball", {3, 0}, 0.25f);
    ball->SetLayer(Physics2D::NameToLayer("Player"));  // passes through Enemy
    Physics2D::Refilter();
    PhysicsScene::MakeMover(*ball);
    Rigidbody2D& rb = PhysicsScene::BodyOf(*ball);
    // Forty moves of 0.1 would take the ball from 3 to -1 if nothing held it. It stops at 0.75,
    // the rock's face plus the radius of 0.25.
    for (int i = 0; i < 40; ++i) {
        rb.MovePosition(rb.position() - Vector2{0.1f, 0});
        s.Steps(1);
    }
    EXPECT_NEAR(rb.position().x, 0.75f, 0.01f)
        << "through the ghost wall, stopped by the rock's face";
}

// Blocks piled on one another, as content may place them by mistake or on purpose:
// the pile is as solid as one block, stays so while its blocks go one by one, and
// is open once the last has gone.
struct PileCase {
    const char* name;
    float nudge;  // how far each block stands right of the one before
};

class PiledBlocks : public ::testing::TestWithParam<PileCase> {};

TEST_P(PiledBlocks, HoldABallLikeOneBlockUntilTheLastGoes) {
    PhysicsScene s;
    constexpr int kBlocks = 400;
    std::vector<GameObject*> pile;
    for (int i = 0; i < kBlocks; ++i)
        pile.push_back(s.Box("Block", {GetParam().nudge * i, -0.5f}, {1, 1}));
    // This is the centre of block 200, the one kept until last. With a nudge of 0.001 it is 0.2,
    // and the pile's blocks still overlap there, the first reaching right to 0.5 and the last left
    // to about -0.1.
    const float middle = GetParam().nudge * kBlocks / 2;
    GameObject* ball = s.Circle("Ball", {middle, 2}, 0.3f);
    // Resetting place and velocity lets one ball serve for every drop. Sixty steps are 1.2
    // seconds, about twice what the fall onto the pile takes.
    auto dropAndRest = [&] {
        PhysicsScene::BodyOf(*ball).SetPosition({middle, 2});
        PhysicsScene::BodyOf(*ball).SetVelocity({});
        s.Steps(60);
        return PhysicsScene::BodyOf(*ball).position().y;
    };
    EXPECT_NEAR(dropAndRest(), 0.3f, 0.01f) << "rests on the pile";
    EXPECT_EQ(Physics2D::OverlapCircleAll({middle, -0.5f}, 0.05f).size(), size_t{kBlocks})
        << "a query finds every block of the pile";
    // All but the one under the ball go, the last ones first.
    const int kept = kBlocks / 2;
    // The blocks go without a step in between, so the pile has to stay solid after 399 removals at
    // once.
    for (int i = kBlocks - 1; i >= 0; --i)
        if (i != kept) pile[i]->SetActive(false);
    EXPECT_NEAR(dropAndRest(), 0.3f, 0.01f) << "rests on the block that is left";
    pile[kept]->SetActive(false);
    EXPECT_LT(dropAndRest(), -1.0f) << "falls once no block is left";
}

INSTANTIATE_TEST_SUITE_P(Piles, PiledBlocks,
                         ::testing::Values(PileCase{"OneBlockPlacedOver", 0},
                                           PileCase{"EachNudgedAMillimetre", 0.001f}),
                         testing_support::CaseName());

// Ten 1 x 1 boxes side by side make a floor that must behave as one box: a
// shape crossing their seams neither slows nor lifts.
struct SeamCase {
    const char* name;
    bool box;      // else a circle
    bool rolling;  // else pressed down and moved with MovePosition
};

struct Path {
    std::vector<Vector2> points;
    float restY = 0;
};

// Runs the same shape along either floor and records its position after each step, so the two
// paths can be compared step by step. Both floors cover x from 0 to 10 with their top at y = 0.
Path RunAlongFloor(const SeamCase& c, bool tiled) {
    PhysicsScene s;
    if (tiled) {
        for (int i = 0; i < 10; ++i) s.Box("Tile" + std::to_string(i), {i + 0.5f, -0.5f}, {1, 1});
    } else {
        s.Box("Slab", {5, -0.5f}, {10, 1});
    }
    GameObject* o = c.box ? s.Box("Runner", {0.6f, 0.3f}, {0.6f, 0.6f}, Body::Dynamic)
                          : s.Circle("Runner", {0.6f, 0.3f}, 0.3f);
    Rigidbody2D& rb = PhysicsScene::BodyOf(*o);
    if (!c.rolling) PhysicsScene::MakeMover(*o);
    s.Steps(30);  // settle on the floor
    Path path;
    // Taken after settling and before any sideways motion, so later height changes are measured
    // from the true resting height.
    path.restY = rb.position().y;
    if (c.rolling) rb.SetVelocity({5, 0});
    for (int i = 0; i < 80; ++i) {
        // The target starts from the present x, so ground lost at a seam is never made up and
        // stays visible in the path. Aiming 0.02 below the resting height presses the shape onto
        // the floor throughout.
        if (!c.rolling) rb.MovePosition({rb.position().x + 0.1f, path.restY - 0.02f});
        s.Steps(1);
        path.points.push_back(rb.position());
    }
    return path;
}

class FloorOfAdjacentBoxes : public ::testing::TestWithParam<SeamCase> {};

TEST_P(FloorOfAdjacentBoxes, ShapeCrossesEverySeamAsIfTheFloorWereOneBox) {
    Path tiles = RunAlongFloor(GetParam(), true), slab = RunAlongFloor(GetParam(), false);
    // A runner stuck at the same spot on both floors would pass the comparisons below, so real
    // progress is required first. Unhindered, 80 steps of 0.1 take it from 0.6 to 8.6, still on
    // the floor.
    ASSERT_GT(tiles.points.back().x, 5.0f) << "crossed at least four seams";
    float worstLift = 0, worstLag = 0;
    for (size_t i = 0; i < tiles.points.size(); ++i) {
        // Height is compared with the runner's own resting height, but progress with the slab run,
        // so that slowing which has nothing to do with seams cancels out.
        worstLift = std::max(worstLift, std::fabs(tiles.points[i].y - tiles.restY));
        worstLag = std::max(worstLag, std::fabs(tiles.points[i].x - slab.points[i].x));
    }
    EXPECT_LT(worstLift, 0.001f) << "no hop or dip at a seam";
    EXPECT_LT(worstLag, 0.001f) << "no slowdown at a seam";
}

INSTANTIATE_TEST_SUITE_P(Shapes, FloorOfAdjacentBoxes,
                         ::testing::Values(SeamCase{"MovedCircle", false, false},
                                           SeamCase{"RollingCircle", false, true},
                                           SeamCase{"MovedBox", true, false}),
                         testing_support::CaseName());

}  // namespace
