/*
 * Drives the player's charge and jump with simulated input and physics steps, then checks the
 * state, force and position that result. Several cases start from RunningPlayer; from there a
 * press builds up force while it is held, and a release turns that force into a jump, or drops it
 * into Idle after a drag on the ground. Press and Release are followed by steps before the state
 * is read, and a value that the next state will overwrite, such as the force, is copied first.
 * Cases that need a world build their own, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/contracts/IUIGameMenuManager.h"
#include "game/player/PlayerChargeState.h"
#include "game/player/PlayerChargingState.h"
#include "game/player/PlayerJumpState.h"
#include "support/PlayerWorld.h"

using engine::Vector2;
using Quillon::Dunmere::PlayerChargeState;
using Quillon::Dunmere::PlayerChargingState;
using Quillon::Dunmere::PlayerJumpState;
using Quillon::Dunmere::PlayerMoveController;
using testing_support::PlayerWorld;
using States = PlayerMoveController::States;

namespace {

// A running player on a long floor, ready to charge.
PlayerMoveController& RunningPlayer(PlayerWorld& w) {
    // The box is given by centre and size, so its top is at -0.5 and a player centred at y 0 rests
    // on it, half a unit above. It spans x -9.5 to 9.5, which leaves a start at -6 room to run.
    w.Box("Floor", {0, -1}, {19, 1});
    auto& p = w.IdlePlayer({-6, 0});
    w.Tap();
    w.Steps(5);
    return p;
}

TEST(PlayerCharge, SnapsTheAngleToTheNearestAxisByItsAbsoluteValue) {
    // Both 45 and 135 belong to the 90 axis, and the sign survives only there: -136 gives 180, not
    // -180. The input is not wrapped first: 260 is past 135 and gives 180, while its wrapped
    // equal, -100, would give -90.
    const std::pair<float, float> table[] = {{44, 0},    {45, 90},    {135, 90},   {136, 180},
                                             {-45, -90}, {-135, -90}, {-136, 180}, {260, 180},
                                             {0, 0},     {-44, 0}};
    for (auto [angle, axis] : table)
        EXPECT_EQ(PlayerChargingState::SnapToAxis(angle), axis) << angle;
}

TEST(PlayerCharge, ForceStartsAtTheMinimumAndStopsAtTheMaximum) {
    PlayerWorld w;
    auto& p = RunningPlayer(w);
    w.Press();
    w.Steps(1);
    ASSERT_EQ(p.CurrentState(), States::Charge);
    EXPECT_FLOAT_EQ(p.JumpForce(), p.MinJumpForce())
        << "entered in the frame tick, after the physics step";
    w.Steps(1);
    float first = p.JumpForce();
    w.Steps(1);
    EXPECT_GT(first, p.MinJumpForce());
    // Compares the gain of the second charging step with that of the first, so the rate is checked
    // without naming its value.
    EXPECT_NEAR(p.JumpForce() - first, first - p.MinJumpForce(), 1e-4f) << "a steady charge rate";
    w.Steps(200);
    EXPECT_FLOAT_EQ(p.JumpForce(), p.MaxJumpForce());
    // The controller's own bounds.
    p.ResetJumpForce();
    // No step runs between these calls, so the bounds must come from the controller itself and not
    // from the charging state.
    p.IncreaseJumpForce(0);
    EXPECT_FLOAT_EQ(p.JumpForce(), p.MinJumpForce());
    p.IncreaseJumpForce(1e6f);
    EXPECT_FLOAT_EQ(p.JumpForce(), p.MaxJumpForce());
}

TEST(PlayerJump, ReleaseJumpsStraightUpThenLandsAndRunsAgain) {
    PlayerWorld w;
    auto& p = RunningPlayer(w);
    w.Press();
    w.Steps(20);
    // Read before the release, because entering the jump sets the force to zero and the expected
    // height below needs it.
    float force = p.JumpForce();
    float groundY = w.PlayerPosition().y;
    w.Release();
    w.Steps(1);
    ASSERT_EQ(p.CurrentState(), States::Jump);
    EXPECT_EQ(p.JumpForce(), 0.0f) << "the force went into the jump";
    auto* jump = p.GetComponentInChildren<PlayerJumpState>(true);
    float peak = groundY;
    // The condition also samples the height each time it is checked, which is how the peak is
    // found without a separate loop.
    int airSteps = w.StepUntil(
        [&] {
            peak = std::max(peak, w.PlayerPosition().y);
            return p.CurrentState() != States::Jump;
        },
        400);
    ASSERT_GT(airSteps, 0);
    EXPECT_EQ(p.CurrentState(), States::Landing);
    EXPECT_NEAR(p.CurrentAngle(), 0.0f, 1e-3f) << "landed back on the floor";
    // Rising at the force against gravity: about F^2 / 2g high.
    float expected = force * force / (2 * p.Gravity());
    // The tolerance grows with the height: a force of 20 under a gravity of 50 would give 400 /
    // 100 = 4 units, give or take 0.6.
    EXPECT_NEAR(peak - groundY, expected, expected * 0.15f);
    EXPECT_LE(jump->FallSpeed(), 22.0f + 1e-3f);
    int landing = w.StepUntil([&] { return p.CurrentState() == States::Move; }, 100);
    EXPECT_GT(landing, 0);
    EXPECT_LT(landing, 20) << "the landing pause is short";
}

TEST(PlayerJump, TheFallReachesTheTerminalSpeedAndKeepsIt) {
    PlayerWorld w;
    // The floor's top is at -14.5, so the player can fall 22 units from its start at 8. Under a
    // gravity of 50, reaching 22 takes 484 / 100 = 4.84 units and the five measured steps add 2.2,
    // so no landing disturbs the reading.
    w.Box("Floor", {0, -15}, {19, 1});
    auto& p = w.IdlePlayer({0, 8});
    // A jump with no force, as through a portal, falls at once.
    p.SetCurrentMoveSpeed(0);
    p.SetCurrentState(States::Jump);
    auto* jump = p.GetComponentInChildren<PlayerJumpState>(true);
    EXPECT_EQ(jump->FallSpeed(), 0.0f);
    float lastFall = 0;
    // The condition stores each speed it tests. A fall that never gets to 22 leaves a lower value
    // here and one that overshoots leaves a higher one, so the next check catches both.
    w.StepUntil([&] { return (lastFall = jump->FallSpeed()) >= 22.0f; }, 200);
    EXPECT_FLOAT_EQ(lastFall, 22.0f) << "clamped at the template's terminal speed";
    float y0 = w.PlayerPosition().y;
    w.Steps(5);
    EXPECT_NEAR(y0 - w.PlayerPosition().y, 22.0f * 5 * 0.02f, 0.01f);
}

TEST(PlayerJump, OneFloatingDoubleJumpPerChainAndNoneUnderTheLock) {
    for (bool locked : {false, true}) {
        PlayerWorld w;
        auto& p = RunningPlayer(w);
        // Set before the ground charge, which shows that the lock leaves the first jump alone and
        // stops just the one in mid-air.
        p.SetDoubleJumpLock(locked);
        w.Press();
        w.Steps(10);
        w.Release();
        w.Steps(8);
        ASSERT_EQ(p.CurrentState(), States::Jump);
        w.Press();
        w.Steps(1);
        if (locked) {
            EXPECT_EQ(p.CurrentState(), States::Jump) << "the lock forbids the mid-air charge";
            EXPECT_FALSE(p.CanDoubleJump());
            // Lifted while still in the air: the permission returns without a landing, so the lock
            // hides it and does not use it up.
            p.SetDoubleJumpLock(false);
            EXPECT_TRUE(p.CanDoubleJump()) << "the permission itself was kept";
            continue;
        }
        ASSERT_EQ(p.CurrentState(), States::FloatingCharge);
        Vector2 hovering = w.PlayerPosition();
        w.Steps(10);
        EXPECT_NEAR(Vector2::Distance(w.PlayerPosition(), hovering), 0.0f, 1e-3f)
            << "held still in the air";
        w.Release();
        w.Steps(1);
        EXPECT_EQ(p.CurrentState(), States::Jump);
        w.Steps(3);
        w.Tap();
        EXPECT_EQ(p.CurrentState(), States::Jump) << "a second mid-air press does nothing";
        ASSERT_GT(w.StepUntil([&] { return p.CurrentState() == States::Landing; }, 400), 0);
        EXPECT_TRUE(p.CanDoubleJump()) << "landing gives the double jump back";
    }
}

TEST(PlayerJump, ATouchedWallBecomesTheNewGround) {
    PlayerWorld w;
    w.Box("Floor", {0, -1}, {19, 1});
    w.Box("RightWall", {3, 3}, {1, 9});
    auto& p = w.IdlePlayer({0, 0});
    w.Tap();
    w.Steps(3);
    w.Press();
    w.Steps(15);
    w.Release();
    // Landing on the floor would also end this wait, so the angle checked next is what tells the
    // wall from the floor.
    ASSERT_GT(w.StepUntil([&] { return p.CurrentState() == States::Landing; }, 300), 0);
    EXPECT_NEAR(p.CurrentAngle(), 90.0f, 1e-3f);
    ASSERT_GT(w.StepUntil([&] { return p.CurrentState() == States::Move; }, 100), 0);
    float y = w.PlayerPosition().y;
    w.Steps(20);
    EXPECT_GT(w.PlayerPosition().y, y + 0.5f) << "running climbs the wall";
}

TEST(PlayerCharge, AReleaseAfterADragCancelsIntoIdleAndOpensTheFlagMenu) {
    PlayerWorld w;
    auto* menus = w.Rt().CreateGameObject("Menus")->AddComponent<testing_support::FlagMenuProbe>();
    auto& p = RunningPlayer(w);
    auto* charge = p.GetComponentInChildren<PlayerChargeState>(true);
    int cancelled = 0;
    charge->StateChargeToIdleAction.Add(menus, [&] { ++cancelled; });
    // Changed after RunningPlayer has made its tap, so that tap is still judged by the usual
    // distance.
    w.Input().SetDragDistance(-1);  // every held frame counts as a drag
    w.Press();
    w.Steps(30);
    w.Release();
    w.Steps(1);
    EXPECT_EQ(p.CurrentState(), States::Idle);
    EXPECT_EQ(p.JumpForce(), 0.0f) << "the charged force is dropped";
    EXPECT_EQ(menus->opened, 1);
    EXPECT_EQ(cancelled, 1);
    // A further tap runs again.
    w.Input().SetDragDistance(1e6f);
    w.Tap();
    EXPECT_EQ(p.CurrentState(), States::Move);
}

TEST(PlayerCharge, ACancelWithoutAMenuManagerLogsAndStillStopsInIdle) {
    PlayerWorld w;
    auto& p = RunningPlayer(w);
    // Must exist before the release, since the message is written while the charge is being
    // cancelled.
    engine::LogCapture log;
    w.Input().SetDragDistance(-1);
    w.Press();
    w.Steps(3);
    w.Release();
    w.Steps(1);
    EXPECT_EQ(p.CurrentState(), States::Idle);
    EXPECT_TRUE(
        log.Contains("PlayerChargeState: no UIGameMenuManager in the scene to open the flag menu"));
}

TEST(PlayerCharge, ADragDuringAMidAirChargeStillJumps) {
    PlayerWorld w;
    auto& p = RunningPlayer(w);
    w.Press();
    w.Steps(5);
    w.Release();
    w.Steps(6);
    // Changed once the player is airborne. Set any earlier, the release of the ground charge would
    // cancel into Idle and there would be no jump to charge from.
    w.Input().SetDragDistance(-1);
    w.Press();
    w.Steps(3);
    ASSERT_EQ(p.CurrentState(), States::FloatingCharge);
    w.Release();
    w.Steps(1);
    EXPECT_EQ(p.CurrentState(), States::Jump);
}

}  // namespace
