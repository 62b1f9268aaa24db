/*
 * Checks the run along surfaces: how it starts from a spawn and a tap, how it speeds up, how it
 * follows inner and outer corners, and how a press ends it. Each case builds its own world, steps
 * it and compares positions, speed rates or the sequence of surface angles. A tap must come before
 * the run is measured, since an idle player stays where it is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "game/player/PlayerMoveState.h"
#include "support/PlayerWorld.h"

using engine::Vector2;
using Quillon::Dunmere::PlayerMoveState;
using testing_support::PlayerWorld;
using States = Quillon::Dunmere::PlayerMoveController::States;

namespace {

PlayerMoveState& MoveStateOf(Quillon::Dunmere::PlayerMoveController& p) {
    return *p.GetComponentInChildren<PlayerMoveState>(true);
}

// The surface angles a run passes through, each recorded once when it changes
// to a new axis.
std::vector<int> AxesVisited(PlayerWorld& w, int steps) {
    // Rounds each angle and skips those between axes, so 45 at a corner is dropped while 89.7
    // counts as 90. Since -180 and 180 are the same ceiling, they are stored as 180. A value is
    // compared with just the last one stored, so a full lap can end on the 0 it began with.
    std::vector<int> axes;
    for (int i = 0; i < steps; ++i) {
        w.Steps(1);
        float a = w.Player().CurrentAngle();
        int axis = static_cast<int>(std::lround(a));
        if (axis % 90 != 0) continue;
        if (axis == -180) axis = 180;
        if (axes.empty() || axes.back() != axis) axes.push_back(axis);
    }
    return axes;
}

TEST(PlayerRun, SpawnSettlesThenIdleWaitsForTheReleaseOfATap) {
    PlayerWorld w;
    w.Box("Floor", {0, -1}, {12, 1});
    auto& p = w.SpawnPlayer({0, 0.2f});
    EXPECT_EQ(p.CurrentState(), States::Spawn);
    float startY = w.PlayerPosition().y;
    int toIdle = w.StepUntil([&] { return p.CurrentState() == States::Idle; }, 200);
    // One second is 50 steps of 0.02, and the tolerance allows about two steps either way.
    EXPECT_NEAR(toIdle * 0.02f, 1.0f, 0.05f) << "the template's spawn time";
    EXPECT_LT(w.PlayerPosition().y, startY) << "it settled toward the floor";
    Vector2 resting = w.PlayerPosition();
    w.Press();
    w.Steps(10);
    EXPECT_EQ(p.CurrentState(), States::Idle) << "a press alone does nothing";
    EXPECT_NEAR(Vector2::Distance(w.PlayerPosition(), resting), 0.0f, 1e-4f) << "idle holds still";
    w.Release();
    w.Steps(1);
    EXPECT_EQ(p.CurrentState(), States::Move);
}

TEST(PlayerRun, TheRunRampsUpLinearlyToTheSetSpeed) {
    PlayerWorld w;
    w.Box("Floor", {0, -1}, {40, 1});
    auto& p = w.IdlePlayer({-8, 0});
    w.Tap();
    ASSERT_EQ(p.CurrentState(), States::Move);
    PlayerMoveState& move = MoveStateOf(p);
    const float step = engine::Time::fixedDeltaTime();
    std::vector<float> rates;
    // Stops at full speed, or after 40 steps if the ramp never gets there, which the assertion
    // after the loop then reports.
    for (int i = 0; i < 40 && (rates.empty() || rates.back() < 1.0f); ++i) {
        float x0 = w.PlayerPosition().x;
        w.Steps(1);
        rates.push_back(move.SpeedRate());
        EXPECT_NEAR(w.PlayerPosition().x - x0, p.MoveSpeed() * move.SpeedRate() * step, 0.004f)
            << "step " << i;
    }
    ASSERT_GE(rates.size(), 3u);
    ASSERT_FLOAT_EQ(rates.back(), 1.0f) << "full speed is reached";
    float increment = rates[1] - rates[0];
    EXPECT_GT(increment, 0);
    // The last gain is left out because it may be cut short at 1: rates of 0.3, 0.6, 0.9 and 1
    // rise by 0.3 until a final 0.1.
    for (size_t i = 1; i + 1 < rates.size(); ++i)
        EXPECT_NEAR(rates[i] - rates[i - 1], increment, 1e-4f);
    // Asking for Move again starts the ramp over.
    p.SetCurrentState(States::Move);
    EXPECT_EQ(move.SpeedRate(), 0.0f);
}

TEST(PlayerRun, FollowsAClosedBoxAllTheWayRoundInside) {
    PlayerWorld w;
    w.ClosedBox({0, 0}, {10, 6});
    // The floor's inner face is at -3, so the player starts a tenth above its resting height of
    // -2.5.
    auto& p = w.IdlePlayer({-3, -2.4f});
    w.Tap();
    // Floor, right wall, ceiling, left wall and back to the floor.
    EXPECT_EQ(AxesVisited(w, 260), (std::vector<int>{0, 90, 180, -90, 0}));
    EXPECT_EQ(p.CurrentState(), States::Move);
    EXPECT_NEAR(w.PlayerPosition().y, -2.5f, 0.02f) << "back on the floor, held against it";
}

TEST(PlayerRun, GoesAroundTheOutsideOfABlockAndReversedTheOtherWay) {
    struct Case {
        bool reversed;
        std::vector<int> axes;
    };
    // Running forward off the top's right end leads down the right side, hence -90 first, whereas
    // an inner corner gives 90. Reversing mirrors the order.
    const Case cases[] = {{false, {0, -90, 180, 90, 0}}, {true, {0, 90, 180, -90, 0}}};
    for (const Case& c : cases) {
        PlayerWorld w;
        w.Box("Block", {0, 0}, {4, 2});
        auto& p = w.IdlePlayer({0, 1.6f});
        // Reversed while still idle, so the run goes the other way from its first step.
        if (c.reversed) p.ReverseMovement();
        w.Tap();
        EXPECT_EQ(AxesVisited(w, 140), c.axes) << (c.reversed ? "reversed" : "forward");
        EXPECT_NEAR(w.PlayerPosition().y, 1.5f, 0.05f) << "on top again";
    }
}

TEST(PlayerRun, AHeldFingerTurnsTheRunIntoACharge) {
    PlayerWorld w;
    w.Box("Floor", {0, -1}, {20, 1});
    auto& p = w.IdlePlayer({0, 0});
    w.Tap();
    w.Steps(10);
    w.Press();
    w.Steps(1);
    EXPECT_EQ(p.CurrentState(), States::Charge);
    Vector2 pinned = w.PlayerPosition();
    w.Steps(10);
    EXPECT_NEAR(Vector2::Distance(w.PlayerPosition(), pinned), 0.0f, 1e-3f)
        << "a charge pins the player";
}

}  // namespace
