/*
 * Runs bodies through fixed steps of 0.02 seconds and checks where they end up. A test sets a
 * target, place or velocity, calls Steps, and reads the body or its transform, which must agree
 * whichever of the two was changed. Covered are moves against solid boxes, teleports, free fall,
 * colliders on children, friction changed during contact, and repeatable results. Each run builds
 * its own scene, so no bodies carry over between runs.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/CaseName.h"
#include "support/PhysicsScene.h"

using engine::GameObject;
using engine::PhysicsMaterial2D;
using engine::Rigidbody2D;
using engine::Vector2;
using testing_support::PhysicsScene;
using Body = PhysicsScene::Body;

namespace {

// A circle of radius 0.5 rests 5 mm above the drawn surface (Box2D's skin minus its slop).
constexpr float RestGap = 0.005f;

// The distance asked for downwards in one step; 3.0 reaches past the whole floor, which is 1
// thick.
struct PushCase {
    const char* name;
    float metresPerStep;
};

class PushIntoFloor : public ::testing::TestWithParam<PushCase> {};

TEST_P(PushIntoFloor, CircleComesToRestOnTheFloor) {
    PhysicsScene s;
    s.Box("Floor", {0, -0.5f}, {20, 1});
    GameObject* ball = s.Circle("Ball", {0, 2}, 0.5f);
    PhysicsScene::MakeMover(*ball);
    Rigidbody2D& rb = PhysicsScene::BodyOf(*ball);
    float lowest = 10;
    // The target is taken from where the ball is now, so a blocked ball is pushed again by the
    // same amount instead of by a growing one. At 0.05 a step it needs about 30 of the 60 steps to
    // arrive. The lowest point is kept because the final position would not show a ball that sank
    // in and came back.
    for (int i = 0; i < 60; ++i) {
        rb.MovePosition(rb.position() - Vector2{0, GetParam().metresPerStep});
        s.Steps(1);
        lowest = std::min(lowest, rb.position().y);
    }
    EXPECT_NEAR(rb.position().y, 0.5f + RestGap, 0.006f);
    EXPECT_GT(lowest, 0.45f) << "the circle sank into or through the floor";
    EXPECT_FLOAT_EQ(ball->transform().position().y, rb.position().y)
        << "the transform follows the body";
}

INSTANTIATE_TEST_SUITE_P(Speeds, PushIntoFloor,
                         ::testing::Values(PushCase{"Slow", 0.05f}, PushCase{"Fast", 1.0f},
                                           PushCase{"BeyondOneStep", 3.0f}),
                         testing_support::CaseName());

TEST(Rigidbody2DTest, CircleMovedIntoAWallAtThirtyUnitsPerSecondStopsAtIt) {
    PhysicsScene s;
    s.Box("Wall", {5, 0}, {1, 10});  // face at x = 4.5
    GameObject* ball = s.Circle("Ball", {0, 0}, 0.5f);
    PhysicsScene::MakeMover(*ball);
    Rigidbody2D& rb = PhysicsScene::BodyOf(*ball);
    // One step asks for 0.6, so the seventh would reach 4.2, past the 4.0 where the circle touches
    // the wall. The steps after that keep pushing, and checking inside the loop names the first
    // step that lets the ball in.
    for (int i = 0; i < 30; ++i) {
        rb.MovePosition(rb.position() + Vector2{30 * 0.02f, 0});
        s.Steps(1);
        ASSERT_LT(rb.position().x, 4.0f + 0.01f) << "step " << i;
    }
    EXPECT_NEAR(rb.position().x, 4.0f - RestGap, 0.006f);
    EXPECT_NEAR(rb.position().y, 0.0f, 1e-4f);
}

TEST(Rigidbody2DTest, MovePositionArrivesInOneStepForMovingBodyTypes) {
    for (Body type : {Body::Dynamic, Body::Kinematic}) {
        PhysicsScene s;
        GameObject* o = s.Circle("Mover", {1, 1}, 0.5f, type);
        PhysicsScene::MakeMover(*o);
        Rigidbody2D& rb = PhysicsScene::BodyOf(*o);
        // Covering (0.5, -0.75) in one step of 0.02 seconds takes a velocity of (25, -37.5). If
        // that stayed on the body, five more steps would carry it another 2.5 to the right, which
        // the last check would catch.
        rb.MovePosition({1.5f, 0.25f});
        s.Steps(1);
        EXPECT_NEAR(rb.position().x, 1.5f, 1e-4f);
        EXPECT_NEAR(rb.position().y, 0.25f, 1e-4f);
        EXPECT_EQ(rb.velocity(), Vector2{}) << "the move leaves no velocity behind";
        s.Steps(5);
        EXPECT_NEAR(rb.position().x, 1.5f, 1e-4f) << "and no drift";
    }
}

TEST(Rigidbody2DTest, SetPositionTeleportsThroughWallsAndWakes) {
    PhysicsScene s;
    s.Box("Wall", {2, 0}, {1, 10});
    GameObject* ball = s.Circle("Ball", {0, 0}, 0.5f);
    PhysicsScene::MakeMover(*ball);
    Rigidbody2D& rb = PhysicsScene::BodyOf(*ball);
    s.Steps(120);  // long enough to fall asleep
    // The wall covers x from 1.5 to 2.5, between the start and the target. The transform is read
    // before any step, so the teleport must write it at once.
    rb.SetPosition({6, 1});
    EXPECT_TRUE(rb.IsAwake());
    EXPECT_EQ(ball->transform().position().x, 6.0f);
    s.Steps(1);
    EXPECT_NEAR(rb.position().x, 6.0f, 1e-5f);
    EXPECT_NEAR(rb.position().y, 1.0f, 1e-5f);
}

TEST(Rigidbody2DTest, BodyFollowsItsTransformWhenCodeMovesIt) {
    PhysicsScene s;
    GameObject* box = s.Box("Crate", {0, 0}, {1, 1}, Body::Dynamic);
    // With gravity on, a single step would drop the crate by up to about 0.004, far more than the
    // 1e-5 allowed below.
    PhysicsScene::BodyOf(*box).SetGravityScale(0);
    box->transform().SetPosition({3, 4});
    box->transform().SetEulerAngles({0, 0, 30});
    s.Steps(1);
    Rigidbody2D& rb = PhysicsScene::BodyOf(*box);
    EXPECT_NEAR(rb.position().x, 3, 1e-5f);
    EXPECT_NEAR(rb.position().y, 4, 1e-5f);
    EXPECT_NEAR(rb.rotation(), 30, 1e-3f);
}

TEST(Rigidbody2DTest, FallingBodyDrivesItsTransformAndChildren) {
    PhysicsScene s;
    GameObject* box = s.Box("Crate", {0, 10}, {1, 1}, Body::Dynamic);
    GameObject* child = s.Rt().CreateGameObject("Lamp", &box->transform());
    child->transform().SetLocalPosition({0, 1});
    s.Steps(25);  // half a second of free fall
    // Gives about 8.77. Integrating in steps falls a little further than the formula, by up to
    // 0.05 over 25 steps, which the tolerance of 0.1 takes in.
    float expected = 10 - 0.5f * 9.81f * 0.25f;
    EXPECT_NEAR(box->transform().position().y, expected, 0.1f);
    // The lamp has no body of its own, so it must keep its local offset of 1 above the falling
    // crate.
    EXPECT_FLOAT_EQ(child->transform().position().y, box->transform().position().y + 1);
}

TEST(Rigidbody2DTest, ChildColliderMovesWithTheBody) {
    PhysicsScene s;
    s.Box("Floor", {0, -0.5f}, {20, 1});
    GameObject* cart = s.Rt().CreateGameObject("Cart");
    cart->transform().SetPosition({0, 3});
    // The cart has a body but no collider, so only the wheel's shape can hold it up. The wheel is
    // added below it afterwards and must find the body on its parent.
    cart->AddComponent<Rigidbody2D>();
    GameObject* wheel = s.Rt().CreateGameObject("Wheel", &cart->transform());
    wheel->transform().SetLocalPosition({0, -1});
    auto* circle = wheel->AddComponent<engine::CircleCollider2D>();
    EXPECT_EQ(circle->attachedRigidbody(), cart->GetComponent<Rigidbody2D>());
    s.Steps(100);
    // The wheel hangs 1 below the cart and its radius, left at the default, is 0.5, which puts the
    // cart at 1.5.
    EXPECT_NEAR(cart->transform().position().y, 1.5f + RestGap, 0.01f)
        << "the wheel carries the cart";
}

// The friction mix of a touching contact is fixed when it begins; a swap must
// reach contacts that already touch.
TEST(Rigidbody2DTest, MaterialSwappedMidContactChangesSlidingAtOnce) {
    // The colliders and bodies are given the addresses of these materials, so they are declared
    // outside the lambda and outlive both scenes.
    PhysicsMaterial2D ice(0.0f, 0.0f), rubber(1.0f, 0.0f);
    auto slideSpeed = [&](bool swap) {
        PhysicsScene s;
        GameObject* floor = s.Box("Floor", {0, -0.5f}, {200, 1});
        floor->GetComponent<engine::BoxCollider2D>()->SetSharedMaterial(&rubber);
        GameObject* crate = s.Box("Crate", {0, 0.5f}, {1, 1}, Body::Dynamic);
        Rigidbody2D& rb = PhysicsScene::BodyOf(*crate);
        rb.SetSharedMaterial(&ice);
        // Lets the crate touch the floor first, so that the later swap meets a contact that has
        // already begun.
        s.Steps(5);
        rb.SetVelocity({5, 0});
        s.Steps(10);
        EXPECT_NEAR(rb.velocity().x, 5.0f, 0.05f) << "ice slides freely";
        if (swap) rb.SetSharedMaterial(&rubber);
        // With friction 1 the crate loses 9.81 a second, so 25 steps take about 4.9 off the speed
        // of 5 and leave roughly 0.1. The run without a swap is the control and must keep its
        // speed.
        s.Steps(25);
        return rb.velocity().x;
    };
    EXPECT_NEAR(slideSpeed(false), 5.0f, 0.05f);
    EXPECT_LT(slideSpeed(true), 0.5f) << "rubber stops it within half a second";
}

// Bit patterns of every body's pose after a fixed run, folded into one number.
uint64_t RunAndHash() {
    PhysicsScene s;
    s.Box("Floor", {0, -0.5f}, {40, 1});
    s.Box("Ramp", {-6, 2}, {8, 0.5f}, Body::None, -20);
    // The fixed seed gives both runs the same bodies. The order of the draws is fixed too, since a
    // braced list is evaluated from left to right.
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> x(-8, 8), size(0.3f, 1.0f);
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 24; ++i) {
        // Heights run from 4 to 22.4, so the bodies arrive one after another and pile up, which
        // makes many contacts for a small difference to grow in.
        Vector2 at{x(random), 4.0f + i * 0.8f};
        GameObject* o = (i % 2) ? s.Circle("Ball", at, size(random) * 0.5f)
                                : s.Box("Crate", at, {size(random), size(random)}, Body::Dynamic);
        bodies.push_back(&PhysicsScene::BodyOf(*o));
    }
    s.Steps(1000);
    uint64_t hash = 1469598103934665603ull;
    for (Rigidbody2D* rb : bodies)
        for (float v : {rb->position().x, rb->position().y, rb->rotation()}) {
            // Hashing the raw bits instead of comparing within a tolerance makes a difference in
            // the last bit of one float count. The multiplication makes the order of the values
            // matter as well.
            hash ^= std::bit_cast<uint32_t>(v);
            hash *= 1099511628211ull;
        }
    return hash;
}

// The second run follows the first in the same process, so state left behind by the first world
// would show. No stored hash is used, because floating point results may differ between platforms.
TEST(Rigidbody2DTest, SameInputsGiveBitIdenticalPositions) {
    uint64_t first = RunAndHash();
    EXPECT_EQ(RunAndHash(), first);
}

}  // namespace
