/*
 * Motion components are loaded from scene data onto a single tile, run at 50 frames a second and
 * checked against distances and angles worked out by hand. Speed curves are multiplied by a rate
 * and summed over time, whereas scale curves times their rate give the scale itself. Each
 * component lives for its effect time, counted in scaled time, and then removes itself, leaving
 * the tile as it stands. Tests load first, then advance the clock, then read the transform.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/stage/SimpleMoveX.h"
#include "game/stage/SimpleMoveY.h"
#include "game/stage/SimpleRotate.h"
#include "game/stage/SimpleScale.h"
#include "support/TestContent.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Stage objects get these from scene data, so the tests author them the same way.
class SimpleMotionTest : public ::testing::Test {
protected:
    SimpleMotionTest() : content("simple-motion") { content.Write("project.json", "{}"); }
    // The object must be named Tile, since that is the name looked up on return. No frame is run
    // here, so time counts from the first call to Seconds.
    GameObject* Load(const std::string& object) {
        content.Write("scenes/M.json", R"({"objects": [)" + object + "]}");
        rt = std::make_unique<engine::Runtime>(
            engine::RuntimeOptions{.contentRoot = content.Root()});
        EXPECT_TRUE(rt->LoadSceneNow("M"));
        return rt->activeScene().Find("Tile");
    }
    // Adding a half before the cast rounds to the nearest frame, so a product that falls just
    // short of a whole number does not lose one: 0.5 s is 25 frames.
    void Seconds(float s) { rt->RunFrames(static_cast<int>(s * 50 + 0.5f), 0.02f); }
    testing_support::TempContent content;
    std::unique_ptr<engine::Runtime> rt;
};

// Holds 1 for 10 s, longer than the effect times used with it, so the rate alone sets the speed.
constexpr const char* kOne = R"({"keys": [[0, 1], [10, 1]]})";

TEST_F(SimpleMotionTest, ConstantSpeedMovesRateUnitsPerSecondThenStays) {
    GameObject* tile = Load(
        std::string(R"({"name": "Tile", "components": [{"type": "SimpleMoveX", "_speedCurve": )") +
        kOne + R"(, "_rateOfSpeed": 2, "_effectTime": 1}]})");
    Seconds(0.5f);
    EXPECT_NEAR(tile->transform().position().x, 1.0f, 1e-4);
    Seconds(1.0f);
    // 1.5 s have run but the motion lasts 1 s, so 2 units a second stop at 2, not 3. The tolerance
    // leaves room for one frame's step of 0.04.
    EXPECT_NEAR(tile->transform().position().x, 2.0f, 0.05f);
    EXPECT_EQ(tile->GetComponent<Quillon::Dunmere::Gameplay::SimpleMoveX>(), nullptr)
        << "removed after its lifetime";
    float x = tile->transform().position().x;
    Seconds(1.0f);
    EXPECT_EQ(tile->transform().position().x, x) << "the object stays where the motion left it";
}

// Both movers act on the same tile in the same frames, so each must add its own share without
// overwriting the other's.
TEST_F(SimpleMotionTest, MovesAlongItsOwnRotatedAxis) {
    GameObject* tile =
        Load(std::string(R"({"name": "Tile", "transform": {"rotation": 90}, "components": [
        {"type": "SimpleMoveX", "_speedCurve": )") +
             kOne + R"(, "_rateOfSpeed": 1, "_effectTime": 5},
        {"type": "SimpleMoveY", "_speedCurve": )" +
             kOne + R"(, "_rateOfSpeed": 1, "_effectTime": 5}]})");
    Seconds(1.0f);
    // x axis turned to world up, y axis to world left.
    EXPECT_NEAR(tile->transform().position().x, -1.0f, 1e-3);
    EXPECT_NEAR(tile->transform().position().y, 1.0f, 1e-3);
}

TEST_F(SimpleMotionTest, RotateSpinsByTheCurvesAngularSpeed) {
    GameObject* tile = Load(R"({"name": "Tile", "components": [{"type": "SimpleRotate",
        "_rotateCurve": {"keys": [[0, 0, 90, 90], [2, 180, 90, 90]]}, "_rateOfRotate": 1, "_effectTime": 2}]})");
    Seconds(2.0f);
    // The speed ramps 0 -> 180 deg/s over 2 s: about 180 degrees turned.
    EXPECT_NEAR(tile->transform().localEulerAngles().z, 180.0f, 4.0f);
}

TEST_F(SimpleMotionTest, ScaleHoldsTheCurvesTimesTheRate) {
    GameObject* tile = Load(
        std::string(R"({"name": "Tile", "components": [{"type": "SimpleScale", "_scaleCurveX": )") +
        kOne + R"(, "_scaleCurveY": )" + kOne + R"(, "_scaleCurveZ": )" + kOne +
        R"(, "_rateOfScale": 0.5, "_effectTime": 3}]})");
    // Checked after each frame because the scale is set, not accumulated: multiplied in each time,
    // 0.5 would be 0.25 by the second frame.
    for (int tick = 0; tick < 5; ++tick) {
        rt->Frame(0.02f);
        EXPECT_EQ(tile->transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
    }
}

TEST_F(SimpleMotionTest, MotionAndLifetimePauseWhileTimeIsStopped) {
    GameObject* tile = Load(
        std::string(R"({"name": "Tile", "components": [{"type": "SimpleMoveY", "_speedCurve": )") +
        kOne + R"(, "_rateOfSpeed": 1, "_effectTime": 1}]})");
    Seconds(0.5f);
    engine::Time::SetTimeScale(0);
    // Three stopped seconds exceed the whole lifetime of 1 s, so the component would be gone if
    // its lifetime ran on unscaled time.
    Seconds(3.0f);
    EXPECT_NEAR(tile->transform().position().y, 0.5f, 1e-4);
    EXPECT_NE(tile->GetComponent<Quillon::Dunmere::Gameplay::SimpleMoveY>(), nullptr);
    engine::Time::SetTimeScale(1);
    // Only half a second of lifetime is left, so the tile gains 0.5 and ends at 1.
    Seconds(1.0f);
    EXPECT_NEAR(tile->transform().position().y, 1.0f, 0.05f);
    EXPECT_EQ(tile->GetComponent<Quillon::Dunmere::Gameplay::SimpleMoveY>(), nullptr);
}

}  // namespace
