/*
 * Places boxes around a player and checks the rotation angle its ground scanner derives from the
 * surfaces nearby, including normals that cancel and an empty scene. The scans share one order:
 * build the world, spawn the player, run a frame, then ask the scanner. The last test calls the
 * normal-to-angle function directly and needs no world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/player/PlayerGroundNormalScanner.h"
#include "support/PlayerWorld.h"

using engine::Vector2;
using Quillon::Dunmere::PlayerGroundNormalScanner;
using testing_support::PlayerWorld;

namespace {

struct BoxSpec {
    Vector2 centre, size;
};

struct ScanCase {
    const char* what;
    std::vector<BoxSpec> boxes;
    Vector2 player;
    float angle;
};

TEST(PlayerGroundScan, TheRotateAngleFollowsTheSurfacesAroundThePlayer) {
    // In a corner the normals add up: the floor's (0, 1) and the right wall's (-1, 0) give (-1,
    // 1), which is 45 degrees.
    const ScanCase cases[] = {
        {"floor", {{{0, -1}, {6, 1}}}, {0, 0.01f}, 0},
        {"wall facing left", {{{1.1f, 0}, {1, 6}}}, {0, 0}, 90},
        {"wall facing right", {{{-1.1f, 0}, {1, 6}}}, {0, 0}, -90},
        {"ceiling", {{{0, 1.1f}, {6, 1}}}, {0, 0}, 180},
        {"inner corner right", {{{0, -1}, {6, 1}}, {{1.1f, 0}, {1, 6}}}, {0, 0.01f}, 45},
        {"inner corner left", {{{0, -1}, {6, 1}}, {{-1.1f, 0}, {1, 6}}}, {0, 0.01f}, -45},
        {"far below: the radius grows", {{{0, -8}, {6, 1}}}, {0, 0}, 0},
        {"far to the right", {{{9, 0}, {1, 30}}}, {0, 0}, 90},
    };
    for (const ScanCase& c : cases) {
        PlayerWorld w;
        for (const BoxSpec& b : c.boxes) w.Box("Ground", b.centre, b.size);
        auto& p = w.SpawnPlayer(c.player);
        // Zero time means no physics step, so the player is scanned where it was placed.
        w.Rt().Frame(0.0f);
        auto* scanner = p.GetComponentInChildren<PlayerGroundNormalScanner>(true);
        EXPECT_NEAR(scanner->GetRotateAngle(), c.angle, 0.5f) << c.what;
    }
}

TEST(PlayerGroundScan, NormalsThatCancelKeepThePreviousAngle) {
    PlayerWorld w;
    // A floor and a ceiling equally close: their normals sum to nothing.
    w.Box("Floor", {0, -1.1f}, {6, 1});
    w.Box("Ceiling", {0, 1.1f}, {6, 1});
    auto& p = w.SpawnPlayer({0, 0});
    w.Rt().Frame(0.0f);
    // No surface here yields 37: the floor alone would give 0 and the ceiling 180, so this value
    // can only be the angle that was kept.
    p.SetCurrentAngle(37);
    auto* scanner = p.GetComponentInChildren<PlayerGroundNormalScanner>(true);
    EXPECT_FLOAT_EQ(scanner->GetRotateAngle(), 37.0f);
}

TEST(PlayerGroundScan, WithNothingInReachTheScanGivesUpOnWorldUp) {
    PlayerWorld w;
    engine::LogCapture log;
    auto& p = w.SpawnPlayer({0, 0});
    w.Rt().Frame(0.02f);
    EXPECT_TRUE(log.Contains("there are no collider in this scene"));
    // If the previous angle were kept, as it is when normals cancel, 120 would come back; an empty
    // scene must give 0 instead.
    p.SetCurrentAngle(120);
    auto* scanner = p.GetComponentInChildren<PlayerGroundNormalScanner>(true);
    EXPECT_FLOAT_EQ(scanner->GetRotateAngle(), 0.0f);
}

TEST(PlayerGroundScan, TheAngleOfANormalHasTheSignOfMinusX) {
    // The tiny positive x in (1e-8, -1) must not turn the result into -180.
    const std::pair<Vector2, float> table[] = {{{0, 1}, 0},        {{-1, 0}, 90},
                                               {{1, 0}, -90},      {{0, -1}, 180},
                                               {{1e-8f, -1}, 180}, {{-0.7071f, 0.7071f}, 45}};
    for (auto [n, angle] : table)
        EXPECT_NEAR(PlayerGroundNormalScanner::AngleOfNormal(n), angle, 0.01f) << n.x << "," << n.y;
}

}  // namespace
