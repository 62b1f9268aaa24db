// The landing squash of the shipped player: how hard a landing flattens the
// sprite along the surface it meets (floor, wall or ceiling), that a soft one
// barely shows, that the sprite springs back to rest, and that a charge begun
// on landing squashes on from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "game/player/PlayerJumpState.h"
#include "game/player/PlayerSpriteTransformer.h"
#include "support/CaseName.h"
#include "support/PlayerWorld.h"

using engine::Vector2;
using Quillon::Dunmere::PlayerJumpState;
using Quillon::Dunmere::PlayerMoveController;
using Quillon::Dunmere::PlayerSpriteTransformer;
using testing_support::PlayerWorld;
using States = PlayerMoveController::States;

namespace {

// The shipped template's gravity, terminal fall speed and squash settings.
constexpr float kGravity = 50.0f;
constexpr float kMaxFall = 22.0f;
constexpr float kSoft = 5.0f, kHard = 22.0f, kMostSquash = 0.4f;

engine::Transform& SpriteOf(PlayerMoveController& p) {
    return *p.Root()->Find("SpriteRoot")->Find("SpriteBase")->Find("Sprite");
}

PlayerSpriteTransformer& TransformerOf(PlayerMoveController& p) {
    return *p.GetComponentInChildren<PlayerSpriteTransformer>(true);
}

TEST(PlayerLandingSquash, GrowsWithTheLandingSpeedBetweenASoftAndAHardLanding) {
    PlayerWorld w;
    w.Box("Floor", {0, -1}, {18, 1});
    PlayerSpriteTransformer& sprite = TransformerOf(w.IdlePlayer({0, 0}));
    struct Row {
        float speed, squash;
    };
    const Row table[] = {{0, 0},
                         {kSoft, 0},
                         {(kSoft + kHard) / 2, kMostSquash / 2},
                         {kHard, kMostSquash},
                         {kHard * 3, kMostSquash}};
    for (const Row& row : table)
        EXPECT_NEAR(sprite.LandingSquashFor(row.speed), row.squash, 1e-5f)
            << "landing at " << row.speed;
}

struct LandingCase {
    const char* name;
    float angle;  // the player's frame in flight: its gravity pulls along its local -y
    float drop;   // units to fall onto the surface
    bool hard;
};

class PlayerLandingSquashOn : public ::testing::TestWithParam<LandingCase> {};

// A closed 12 x 12 box; the player falls `drop` units onto the floor, the right
// wall or the ceiling, from rest along its frame's -y.
TEST_P(PlayerLandingSquashOn, FlattensAlongTheSurfaceByHowHardItHitAndSpringsBack) {
    const LandingCase& c = GetParam();
    PlayerWorld w;
    w.ClosedBox({0, 0}, {12, 12});
    const Vector2 down = Vector2::Rotate({0, -1}, c.angle);
    // Resting half a unit off the surface: 5.5 units from the centre along `down`.
    const Vector2 start = down * (5.5f - c.drop);
    auto& p = w.IdlePlayer(start);
    PlayerSpriteTransformer& transformer = TransformerOf(p);
    engine::Transform& sprite = SpriteOf(p);
    p.SetCurrentAngle(c.angle);
    p.SetCurrentState(States::Jump);
    ASSERT_GE(w.StepUntil([&] { return p.CurrentState() == States::Landing; }, 200), 0);
    const float expectedSpeed = std::min(kMaxFall, std::sqrt(2 * kGravity * c.drop));
    const float speed = p.GetComponentInChildren<PlayerJumpState>(true)->LandingSpeed();
    // Contacts are acted on a step after they are made: up to two steps of gravity late.
    EXPECT_NEAR(speed, expectedSpeed, 2.0f) << "met the surface along its normal";
    EXPECT_FLOAT_EQ(transformer.CurrentLandingSquash(), transformer.LandingSquashFor(speed))
        << "the whole squash in the frame the landing began";
    float lowest = 1, widest = 1;
    for (int i = 0; i < 25; ++i) {
        lowest = std::min(lowest, sprite.localScale().y);
        widest = std::max(widest, sprite.localScale().x);
        // Flattened toward the surface, not lifted off it: its centre stays at half its height.
        EXPECT_NEAR(sprite.localPosition().y, 0.5f * sprite.localScale().y, 1e-4f);
        w.Steps(1);
    }
    if (c.hard) {
        EXPECT_LT(lowest, 0.85f);
        EXPECT_GT(widest, 1.15f);
    } else {
        EXPECT_GT(lowest, 0.97f) << "a soft landing barely squashes";
    }
    EXPECT_GE(lowest, 1 - kMostSquash);
    w.Steps(50);
    EXPECT_EQ(transformer.CurrentLandingSquash(), 0.0f);
    EXPECT_NEAR(sprite.localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(sprite.localScale().y, 1.0f, 1e-3f);
    EXPECT_NEAR(sprite.localPosition().y, 0.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, PlayerLandingSquashOn,
                         ::testing::Values(LandingCase{"FloorSoft", 0, 0.3f, false},
                                           LandingCase{"FloorHard", 0, 5.0f, true},
                                           LandingCase{"WallSoft", 90, 0.3f, false},
                                           LandingCase{"WallHard", 90, 5.0f, true},
                                           LandingCase{"CeilingHard", 180, 5.0f, true}),
                         testing_support::CaseName());

// A finger held through a landing starts a charge as soon as the player
// runs: the sprite goes on down into the charge's shape, never back up past rest.
TEST(PlayerLandingSquash, AChargeBegunOnLandingSquashesOnFromIt) {
    PlayerWorld w;
    w.ClosedBox({0, 0}, {12, 12});
    auto& p = w.IdlePlayer({0, 0});
    engine::Transform& sprite = SpriteOf(p);
    p.SetCurrentState(States::Jump);
    ASSERT_GE(w.StepUntil([&] { return p.CurrentState() == States::Landing; }, 200), 0);
    w.Press();
    ASSERT_GE(w.StepUntil([&] { return p.CurrentState() == States::Charge; }, 50), 0);
    for (int i = 0; i < 60; ++i) {
        EXPECT_LE(sprite.localScale().y, 1.0f);
        EXPECT_GE(sprite.localScale().x, 1.0f);
        w.Steps(1);
    }
    EXPECT_EQ(p.CurrentState(), States::Charge);
    EXPECT_NEAR(sprite.localScale().y, 0.8f, 1e-3f);
    EXPECT_NEAR(sprite.localScale().x, 1.3f, 1e-3f);
}

}  // namespace
