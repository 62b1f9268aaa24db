// Where the ghost is drawn at a time of the attempt: between the two points of the
// best run's track around it, turning the shorter way, and nowhere outside the track.
#include <gtest/gtest.h>

#include <optional>

#include "game/replay/GhostRunner.h"

namespace Quillon::Dunmere {
namespace {

// From 2 s into the attempt, a point every 0.1 s: along a floor, then up a wall
// turned across the half turn, mirrored on the last point.
const std::vector<engine::TrackPoint> kTrack = {
    {0, 0, 0, 100}, {100, 0, 170, 100}, {200, 50, -170, 100}, {200, 250, -170, -100}};

struct At {
    const char* name;
    double time;
    std::optional<GhostRunner::Pose> pose;
};

class GhostPose : public testing::TestWithParam<At> {};

TEST_P(GhostPose, LiesOnTheTrack) {
    const auto got = GhostRunner::PoseAt(kTrack, 2.0f, 0.1f, GetParam().time);
    const auto& want = GetParam().pose;
    ASSERT_EQ(got.has_value(), want.has_value());
    if (!want) return;
    EXPECT_NEAR(got->position.x, want->position.x, 1e-4);
    EXPECT_NEAR(got->position.y, want->position.y, 1e-4);
    EXPECT_NEAR(got->angle, want->angle, 1e-3);
    EXPECT_NEAR(got->scaleX, want->scaleX, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Times, GhostPose,
    testing::Values(At{"BeforeTheRunnerCame", 1.99, std::nullopt},
                    At{"OnTheFirstPoint", 2.0, GhostRunner::Pose{{0, 0}, 0, 1}},
                    At{"QuarterWay", 2.025, GhostRunner::Pose{{0.25f, 0}, 42.5f, 1}},
                    At{"OnAPoint", 2.1, GhostRunner::Pose{{1, 0}, 170, 1}},
                    At{"AcrossTheHalfTurn", 2.15, GhostRunner::Pose{{1.5f, 0.25f}, 180, 1}},
                    At{"Mirroring", 2.25, GhostRunner::Pose{{2, 1.5f}, -170, 0}},
                    At{"OnTheLastPoint", 2.3, GhostRunner::Pose{{2, 2.5f}, -170, -1}},
                    At{"AfterTheTrack", 2.31, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GhostPose, AnEmptyTrackShowsNoGhost) {
    EXPECT_FALSE(GhostRunner::PoseAt({}, 0, 0.1f, 0));
    EXPECT_FALSE(GhostRunner::PoseAt(kTrack, 0, 0, 0)) << "a period of nothing";
}

}  // namespace
}  // namespace Quillon::Dunmere
