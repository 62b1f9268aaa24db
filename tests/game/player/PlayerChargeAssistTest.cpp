// What the held finger shows: the charge gauge beside the runner and, with the
// setting on, the jump arc, checked against the jump the release then flies.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/player/PlayerChargeGauge.h"
#include "game/player/PlayerJumpArc.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/PlayerWorld.h"
#include "support/ScopedPrefs.h"

using engine::Vector2;
using Quillon::Dunmere::PlayerChargeGauge;
using Quillon::Dunmere::PlayerJumpArc;
using Quillon::Dunmere::PlayerMoveController;
using testing_support::PlayerWorld;
using States = PlayerMoveController::States;

namespace {

// The runner's centre the real jump reaches in each step, against the arc's.
constexpr float kPathTolerance = 2e-3f;
constexpr int kComparedSteps = 10;

PlayerChargeGauge& GaugeOf(PlayerMoveController& p) {
    return *p.GetComponentInChildren<PlayerChargeGauge>(true);
}
PlayerJumpArc& ArcOf(PlayerMoveController& p) {
    return *p.GetComponentInChildren<PlayerJumpArc>(true);
}

// A running player on a long floor.
PlayerMoveController& RunOnTheFloor(PlayerWorld& w) {
    w.Box("Floor", {0, -1}, {19, 1});
    auto& p = w.IdlePlayer({-6, 0});
    w.Tap();
    w.Steps(5);
    return p;
}

// Jumps with `chargeSteps` of charge and waits until the runner runs again on
// whatever it landed on.
void JumpAndRunOn(PlayerWorld& w, int chargeSteps) {
    w.Press();
    w.Steps(chargeSteps);
    w.Release();
    ASSERT_GT(w.StepUntil([&] { return w.Player().CurrentState() == States::Landing; }, 300), 0);
    ASSERT_GT(w.StepUntil([&] { return w.Player().CurrentState() == States::Move; }, 100), 0);
    w.Steps(3);
}

// Each leaves the runner a step into a charge on its surface.
struct Surface {
    std::string name;
    std::function<void(PlayerWorld&)> reach;
    States charge;
    float angle;
};

const Surface kSurfaces[] = {
    {"Floor",
     [](PlayerWorld& w) {
         RunOnTheFloor(w);
         w.Press();
         w.Steps(1);
     },
     States::Charge, 0},
    {"RightWall",
     [](PlayerWorld& w) {
         w.Box("Floor", {0, -1}, {19, 1});
         w.Box("RightWall", {3, 3}, {1, 9});
         w.IdlePlayer({0, 0});
         w.Tap();
         w.Steps(3);
         JumpAndRunOn(w, 15);
         w.Press();
         w.Steps(1);
     },
     States::Charge, 90},
    {"Ceiling",
     [](PlayerWorld& w) {
         w.Box("Ceiling", {0, 3.5f}, {19, 1});
         RunOnTheFloor(w);
         JumpAndRunOn(w, 40);
         w.Press();
         w.Steps(1);
     },
     States::Charge, 180},
    {"MidAir",
     [](PlayerWorld& w) {
         RunOnTheFloor(w);
         w.Press();
         w.Steps(10);
         w.Release();
         w.Steps(8);
         w.Press();
         w.Steps(1);
     },
     States::FloatingCharge, 0},
};

class ChargeOnASurface : public ::testing::TestWithParam<Surface> {
protected:
    ChargeOnASurface() {
        engine::Debug::SetConsoleEcho(false);
        engine::PlayerPrefs::SetInt("JumpArc", 1);
    }
    PlayerMoveController& Charging() {
        GetParam().reach(w);
        PlayerMoveController& p = w.Player();
        EXPECT_EQ(p.CurrentState(), GetParam().charge);
        EXPECT_NEAR(p.CurrentAngle(), GetParam().angle, 1e-3f);
        return p;
    }

    testing_support::ScopedPrefs prefs;
    engine::LogCapture log;
    PlayerWorld w;
};

TEST_P(ChargeOnASurface, TheArcIsThePathTheReleasedJumpFlies) {
    PlayerMoveController& p = Charging();
    w.Steps(12);
    const std::vector<Vector2> path = ArcOf(p).Path();
    ASSERT_GT(path.size(), static_cast<size_t>(kComparedSteps));
    EXPECT_GT(ArcOf(p).ShownDots(), 0);
    // A frame without a physics step: the release jumps with the force the arc was
    // drawn for, as a release between two steps does.
    w.Release();
    w.Rt().Frame(0.0f);
    ASSERT_EQ(p.CurrentState(), States::Jump);
    EXPECT_TRUE(ArcOf(p).Path().empty()) << "gone in the frame of the release";
    EXPECT_EQ(ArcOf(p).ShownDots(), 0);
    for (int i = 0; i < kComparedSteps; ++i) {
        w.Steps(1);
        EXPECT_LT(Vector2::Distance(w.PlayerPosition(), path[i]), kPathTolerance)
            << "step " << i + 1 << ": at (" << w.PlayerPosition().x << ", " << w.PlayerPosition().y
            << "), the arc said (" << path[i].x << ", " << path[i].y << ")";
    }
    // The stage here has no audio manager for the sounds: only the assist's own lines count.
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "PlayerJumpArc"), 0);
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "PlayerChargeGauge"), 0);
}

TEST_P(ChargeOnASurface, TheGaugeSitsBehindTheRunnerAwayFromTheSurfaceAndLevel) {
    PlayerMoveController& p = Charging();
    PlayerChargeGauge& gauge = GaugeOf(p);
    ASSERT_TRUE(gauge.Shown());
    const Vector2 offset = Vector2(gauge.transform().position()) - w.PlayerPosition();
    const Vector2 away = Vector2::Rotate({0, 1}, p.CurrentAngle());
    const Vector2 ahead = Vector2::Rotate({p.MoveSpeed() < 0 ? -1.0f : 1.0f, 0}, p.CurrentAngle());
    EXPECT_GT(Vector2::Dot(offset, away), 0.5f) << "clear of the surface";
    EXPECT_LT(Vector2::Dot(offset, ahead), -0.5f) << "clear of the arc ahead";
    EXPECT_NEAR(std::remainder(gauge.transform().eulerAngles().z, 360.0f), 0.0f, 1e-3f)
        << "the bar reads level on every surface";
}

INSTANTIATE_TEST_SUITE_P(PlayerChargeAssist, ChargeOnASurface, ::testing::ValuesIn(kSurfaces),
                         testing_support::CaseName());

// How a charge ends: a release on the ground, a drag into the flag menu, or a
// release of the mid-air charge.
struct ChargeEnd {
    std::string name;
    bool midAir;
    bool drag;
    States after;
};

class GaugeFill : public ::testing::TestWithParam<ChargeEnd> {
protected:
    GaugeFill() { engine::Debug::SetConsoleEcho(false); }
    testing_support::ScopedPrefs prefs;
    PlayerWorld w;
};

TEST_P(GaugeFill, FollowsTheChargeFromTheWeakestJumpToTheStrongestAndGoesAtTheEnd) {
    const ChargeEnd& end = GetParam();
    PlayerMoveController& p = RunOnTheFloor(w);
    if (end.midAir) {
        w.Press();
        w.Steps(10);
        w.Release();
        w.Steps(8);
    }
    PlayerChargeGauge& gauge = GaugeOf(p);
    EXPECT_FALSE(gauge.Shown()) << "nothing before the charge";
    if (end.drag) w.Input().SetDragDistance(-1);  // every held frame counts as a drag
    w.Press();
    w.Steps(1);
    ASSERT_TRUE(p.Charging());
    ASSERT_TRUE(gauge.Shown());
    EXPECT_FLOAT_EQ(p.JumpForce(), p.MinJumpForce());
    EXPECT_EQ(gauge.Fill(), 0.0f) << "the weakest jump";
    float last = gauge.Fill();
    int steps = 0;
    while (p.JumpForce() < p.MaxJumpForce() && steps++ < 200) {
        w.Steps(1);
        const float expected =
            (p.JumpForce() - p.MinJumpForce()) / (p.MaxJumpForce() - p.MinJumpForce());
        EXPECT_NEAR(gauge.Fill(), expected, 1e-5f) << "step " << steps;
        EXPECT_GT(gauge.Fill(), last) << "step " << steps;
        last = gauge.Fill();
    }
    EXPECT_EQ(gauge.Fill(), 1.0f) << "the strongest jump fills the bar";
    w.Steps(5);
    EXPECT_EQ(gauge.Fill(), 1.0f) << "and it stays full";
    w.Release();
    w.Steps(1);
    EXPECT_EQ(p.CurrentState(), end.after);
    EXPECT_FALSE(gauge.Shown());
    EXPECT_EQ(gauge.Fill(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(PlayerChargeAssist, GaugeFill,
                         ::testing::Values(ChargeEnd{"GroundRelease", false, false, States::Jump},
                                           ChargeEnd{"DragCancel", false, true, States::Idle},
                                           ChargeEnd{"MidAirRelease", true, false, States::Jump}),
                         testing_support::CaseName());

TEST(PlayerChargeGauge, FillOfAForceIsItsShareOfTheRange) {
    struct Case {
        float force, min, max, fill;
    };
    const Case table[] = {{9, 9, 22, 0},  {22, 9, 22, 1}, {15.5f, 9, 22, 0.5f}, {5, 9, 22, 0},
                          {30, 9, 22, 1}, {9, 9, 9, 1},  // one strength only: always full
                          {9, 22, 9, 1}};
    for (const Case& c : table)
        EXPECT_FLOAT_EQ(PlayerChargeGauge::FillOf(c.force, c.min, c.max), c.fill)
            << c.force << " in " << c.min << ".." << c.max;
}

// What the jump meets: the arc stops only at a solid, where the runner would
// touch it, and runs its fixed length when nothing is in the way.
struct InTheWay {
    std::string name;
    std::function<void(PlayerWorld&)> build;
    // The height of the runner's centre where the arc stops; none when it runs out.
    std::optional<float> stopsAt;
};

// The ceiling's underside, and the spikes across the same place.
constexpr float kCeilingBottom = 3.0f;
// One step of the run along a surface: how far the real runner may slide on from
// the point it touched, where the arc ends.
constexpr float kStepAlong = 6.0f * 0.02f;

void Floor(PlayerWorld& w) {
    w.Box("Floor", {0, -1}, {19, 1});
}

const InTheWay kInTheWay[] = {
    {"TheFloorItLandsOn", Floor, 0.0f},
    {"ALedgeItOverruns",
     [](PlayerWorld& w) {
         w.Box("Ledge", {-6.25f, -1}, {6.5f, 1});
     },
     std::nullopt},
    {"SpikesItPassesThrough",
     [](PlayerWorld& w) {
         Floor(w);
         w.Box("Spikes", {0, kCeilingBottom + 0.5f}, {19, 1}, "DeathCollider", "StageObject", true);
     },
     0.0f},
    {"ACeilingItHits",
     [](PlayerWorld& w) {
         Floor(w);
         w.Box("Ceiling", {0, kCeilingBottom + 0.5f}, {19, 1});
     },
     kCeilingBottom - 0.5f},
};

class ArcEnd : public ::testing::TestWithParam<InTheWay> {
protected:
    ArcEnd() {
        engine::Debug::SetConsoleEcho(false);
        engine::PlayerPrefs::SetInt("JumpArc", 1);
    }
    testing_support::ScopedPrefs prefs;
    PlayerWorld w;
};

TEST_P(ArcEnd, StopsAtTheFirstSolidAndNowhereElse) {
    const InTheWay& way = GetParam();
    way.build(w);
    PlayerMoveController& p = w.IdlePlayer({-6, 0});
    w.Tap();
    w.Steps(5);
    w.Press();
    w.Steps(200);
    ASSERT_FLOAT_EQ(p.JumpForce(), p.MaxJumpForce());
    PlayerJumpArc& arc = ArcOf(p);
    const std::vector<Vector2> path = arc.Path();
    ASSERT_FALSE(path.empty());
    const engine::GameObject* marker = &arc.transform().Find("End")->gameObject();
    EXPECT_EQ(arc.StopsAtSolid(), way.stopsAt.has_value());
    EXPECT_EQ(marker->activeSelf(), way.stopsAt.has_value()) << "the landing ring";
    if (!way.stopsAt) {
        EXPECT_EQ(path.size(), 60u) << "the template's fixed length";
        EXPECT_LT(path.back().y, -1.0f) << "on past the ledge";
        return;
    }
    EXPECT_NEAR(path.back().y, *way.stopsAt, 1e-3f);
    EXPECT_NEAR(Vector2::Distance(marker->transform().position(), path.back()), 0.0f, 1e-4f);
    // Nothing of the arc shows beyond a solid above the runner: it stops under it.
    if (*way.stopsAt > 0) {
        for (const Vector2& point : path) EXPECT_LE(point.y, *way.stopsAt + 1e-3f);
    }
    // The real jump touches the surface there, give or take the slide of one step.
    w.Release();
    w.Rt().Frame(0.0f);
    ASSERT_GT(w.StepUntil([&] { return p.CurrentState() == States::Landing; }, 100), 0);
    EXPECT_NEAR(w.PlayerPosition().y, *way.stopsAt, 0.01f);
    EXPECT_LT(std::fabs(w.PlayerPosition().x - path.back().x), kStepAlong);
}

INSTANTIATE_TEST_SUITE_P(PlayerChargeAssist, ArcEnd, ::testing::ValuesIn(kInTheWay),
                         testing_support::CaseName());

TEST(PlayerJumpArc, StaysOffUntilTheSettingIsOn) {
    engine::Debug::SetConsoleEcho(false);
    testing_support::ScopedPrefs prefs;
    PlayerWorld w;
    PlayerMoveController& p = RunOnTheFloor(w);
    w.Press();
    w.Steps(20);
    ASSERT_EQ(p.CurrentState(), States::Charge);
    EXPECT_FALSE(ArcOf(p).On());
    EXPECT_TRUE(ArcOf(p).Path().empty());
    EXPECT_EQ(ArcOf(p).ShownDots(), 0);
    EXPECT_TRUE(GaugeOf(p).Shown()) << "the gauge is no assist: it always shows";
}

}  // namespace
