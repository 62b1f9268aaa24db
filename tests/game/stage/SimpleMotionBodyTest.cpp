#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestContent.h"

using engine::GameObject;
using engine::Rigidbody2D;

namespace {

// A kinematic lift 2 wide, 0.5 thick, under a ball of radius 0.25; its mover
// runs at 1 unit per second for `seconds` along `type`'s axis.
class SimpleMotionBodyTest : public ::testing::Test {
protected:
    SimpleMotionBodyTest() : content("simple-motion-body") { content.Write("project.json", "{}"); }
    GameObject* LoadLift(const std::string& mover) {
        content.Write("scenes/L.json", R"({"objects": [{"name": "Lift", "components": [
            {"type": "Rigidbody2D", "_bodyType": "Kinematic"},
            {"type": "BoxCollider2D", "_size": [2, 0.5]}, )" +
                                           mover + "]}]}");
        rt = std::make_unique<engine::Runtime>(
            engine::RuntimeOptions{.contentRoot = content.Root()});
        EXPECT_TRUE(rt->LoadSceneNow("L"));
        ball = rt->CreateGameObject("Ball");
        ball->transform().SetPosition({0, 0.5f});
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
        return rt->activeScene().Find("Lift");
    }
    testing_support::TempContent content;
    std::unique_ptr<engine::Runtime> rt;
    GameObject* ball = nullptr;
};

constexpr const char* kUp =
    R"({"type": "SimpleMoveY", "_speedCurve": {"keys": [[0, 1], [10, 1]]}, "_rateOfSpeed": 1, "_effectTime": 2})";
constexpr const char* kRight =
    R"({"type": "SimpleMoveX", "_speedCurve": {"keys": [[0, 1], [10, 1]]}, "_rateOfSpeed": 1, "_effectTime": 2})";

// Moved through its transform the lift would teleport up through the ball; moved
// through its body it lifts the ball.
TEST_F(SimpleMotionBodyTest, KinematicLiftCarriesWhatRestsOnIt) {
    GameObject* lift = LoadLift(kUp);
    rt->RunFrames(50, 0.02f);
    float liftY = lift->GetComponent<Rigidbody2D>()->position().y;
    EXPECT_NEAR(liftY, 1.0f, 0.03f);
    EXPECT_NEAR(lift->transform().position().y, liftY, 1e-5f) << "the transform follows the body";
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->position().y, liftY + 0.5f, 0.03f)
        << "the ball rode up";
}

// A teleported platform slides out from under what stands on it; one moved
// through its body drags it along by friction.
TEST_F(SimpleMotionBodyTest, SlidingPlatformCarriesACrateByFriction) {
    GameObject* lift = LoadLift(kRight);
    ball->SetActive(false);
    GameObject* crate = rt->CreateGameObject("Crate");
    crate->transform().SetPosition({0, 0.5f});
    crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    rt->RunFrames(50, 0.02f);
    float liftX = lift->GetComponent<Rigidbody2D>()->position().x;
    EXPECT_NEAR(liftX, 1.0f, 0.03f);
    EXPECT_GT(crate->GetComponent<Rigidbody2D>()->position().x, 0.8f) << "the crate rode along";
}

TEST_F(SimpleMotionBodyTest, RotatingBodyTurnsThroughThePhysics) {
    GameObject* lift = LoadLift(
        R"({"type": "SimpleRotate", "_rotateCurve": {"keys": [[0, 90], [10, 90]]}, "_rateOfRotate": 1, "_effectTime": 5})");
    lift->GetComponent<Rigidbody2D>()->SetPosition({0, -5});  // out of the ball's way
    rt->RunFrames(50, 0.02f);
    EXPECT_NEAR(lift->GetComponent<Rigidbody2D>()->rotation(), 90.0f, 0.5f);
    EXPECT_NEAR(lift->transform().eulerAngles().z, 90.0f, 0.5f);
}

}  // namespace
