/*
 * Tests four components that move, turn or scale an object along a curve, using one set of
 * parameterised checks. Load writes a small project with a single object and its mover, opens it
 * in a new runtime, and the tests then step time and compare the driven value with a formula. The
 * ramp's value equals the time in seconds up to 1, which keeps expected numbers easy to work out.
 * A second suite reuses the fixture to check that a lift with a physics body carries a ball.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/stage/CurveMotion.h"
#include "support/TestContent.h"

using engine::GameObject;
using engine::Runtime;
using Quillon::Dunmere::Gameplay::CurveMotion;
using testing_support::TempContent;

namespace {

// A straight line from 0 at t = 0 to 1 at t = 1, then held.
const char* kRamp = R"({"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]})";

// One mover to test: its JSON type and field names, how far it goes, and how to read the result.
// The start value must match the pose that Load writes, which is 2 throughout.
struct MoverCase {
    const char* type;
    const char* curveField;
    const char* amountField;
    float amount;
    // What the mover drives, read from the object.
    std::function<float(const GameObject&)> read;
    float start;
};

float LocalX(const GameObject& o) {
    return o.transform().localPosition().x;
}
float LocalY(const GameObject& o) {
    return o.transform().localPosition().y;
}
float Angle(const GameObject& o) {
    return o.transform().localEulerAngles().z;
}
float Scale(const GameObject& o) {
    return o.transform().localScale().x;
}

// The value the mover should show at time `t` of the ramp.
float Expected(const MoverCase& c, float rampValue) {
    // Scale grows by a factor while the others add an amount. At ramp value 1, a start of 2 with
    // amount 0.5 gives 2 * 1.5 = 3, whereas a move of 3 gives 2 + 3 = 5.
    if (std::string(c.type) == "SimpleScale") return c.start * (1 + rampValue * c.amount);
    return c.start + rampValue * c.amount;
}

class CurveMovers : public ::testing::TestWithParam<MoverCase> {
protected:
    CurveMovers() : content("curve-movers") {}

    // Loads a scene of one object, posed so every driven value starts at 2, with the mover on it.
    GameObject* Load(float effectTime, bool loop, const std::string& extraComponents = "") {
        // The extra components are pasted in front of the mover inside the JSON array, so a
        // non-empty string has to end with a comma.
        const MoverCase& c = GetParam();
        std::string mover = std::string(R"({"type": ")") + c.type + R"(", ")" + c.curveField +
                            "\": " + kRamp + ", \"" + c.amountField +
                            "\": " + std::to_string(c.amount) +
                            ", \"_effectTime\": " + std::to_string(effectTime) +
                            ", \"_loop\": " + (loop ? "true" : "false") + "}";
        content.Write("project.json", R"({"scenes": ["Stage"]})");
        content.Write("scenes/Stage.json", R"({"objects": [{"name": "Mover",
            "transform": {"position": [2, 2], "rotation": 2, "scale": 2},
            "components": [)" + extraComponents +
                                               mover + "]}]}");
        rt = std::make_unique<Runtime>(engine::RuntimeOptions{.contentRoot = content.Root()});
        EXPECT_TRUE(rt->LoadSceneNow("Stage"));
        return rt->ActiveScene().GetRootGameObjects().at(0);
    }
    // Whole physics steps of 0.02 s.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) rt->Frame(0.02f);
    }

    // Declared before the runtime so that it is destroyed after it: members go in reverse order,
    // and the runtime was opened on this content.
    TempContent content;
    std::unique_ptr<Runtime> rt;
};

TEST_P(CurveMovers, FollowTheCurveFromTheStartPose) {
    GameObject* o = Load(0, false);
    for (int step : {1, 10, 25, 50, 60}) {
        // The listed steps are totals, so the frames already run are worked out from the fixed
        // time and subtracted. At 25, with 0.2 s elapsed, 10 are done and 15 remain. Adding 0.5
        // before the cast rounds to the nearest step.
        Steps(step - static_cast<int>(rt->TimeData().fixedTime / 0.02 + 0.5));
        // The curve holds its last value, so step 60 (1.2 s) still expects the value at 1.
        float t = std::min(step * 0.02f, 1.0f);
        EXPECT_NEAR(GetParam().read(*o), Expected(GetParam(), t), 1e-3f)
            << "after " << step << " steps";
    }
    EXPECT_NE(o->GetComponent<CurveMotion>(), nullptr) << "no effect time: it keeps going";
}

TEST_P(CurveMovers, LoopWrapsAtTheLastKey) {
    GameObject* o = Load(0, true);
    // The last key is at 1 s, so 1.5 s wraps to 0.5; SimpleMoveX then shows 2 + 0.5 * 3 = 3.5.
    Steps(75);  // 1.5 s
    EXPECT_NEAR(GetParam().read(*o), Expected(GetParam(), 0.5f), 1e-3f);
}

TEST_P(CurveMovers, RemovesItselfOnceTheEffectTimeHasPassed) {
    GameObject* o = Load(0.3f, true);
    // 14 steps are 0.28 s, just short of the effect time, so the component must still be there.
    Steps(14);
    ASSERT_NE(o->GetComponent<CurveMotion>(), nullptr);
    Steps(1);  // reaches 0.3 s
    EXPECT_EQ(o->GetComponent<CurveMotion>(), nullptr);
    EXPECT_NEAR(GetParam().read(*o), Expected(GetParam(), 0.3f), 1e-3f)
        << "lands on the value at the effect time";
    Steps(10);
    EXPECT_NEAR(GetParam().read(*o), Expected(GetParam(), 0.3f), 1e-3f) << "and stays there";
}

TEST_P(CurveMovers, PausesWhileTimeIsStopped) {
    GameObject* o = Load(0, false);
    Steps(10);
    float before = GetParam().read(*o);
    rt->TimeData().timeScale = 0;
    // One second of frames passes with the scale at zero. The comparison below is exact because
    // nothing may move at all.
    rt->RunFrames(50, 0.02f);
    EXPECT_EQ(GetParam().read(*o), before);
    rt->TimeData().timeScale = 1;
    // 10 steps before the stop and 5 after make 0.3 s of scaled time; the stopped second must not
    // count.
    Steps(5);
    EXPECT_NEAR(GetParam().read(*o), Expected(GetParam(), 0.3f), 1e-3f)
        << "resumes where it stopped";
}

// The rotation ends at 2 + 90 = 92 degrees, clear of the wrap at 180. The type doubles as the test
// name, so types must be unique within this list.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CurveMovers,
    ::testing::Values(MoverCase{"SimpleMoveX", "_moveCurve", "_moveDistance", 3, LocalX, 2},
                      MoverCase{"SimpleMoveY", "_moveCurve", "_moveDistance", -3, LocalY, 2},
                      MoverCase{"SimpleRotate", "_rotateCurve", "_rotateAngle", 90, Angle, 2},
                      MoverCase{"SimpleScale", "_scaleCurve", "_scaleMultiplier", 0.5f, Scale, 2}),
    [](const auto& info) { return std::string(info.param.type); });

// A fixture of its own gives the lift test a separate parameter list; on CurveMovers it would run
// for the other movers too.
class CurveMoversOnBodies : public CurveMovers {};

// A kinematic lift moved through its body carries a ball on it up; moved
// through its transform it would teleport under the ball.
TEST_P(CurveMoversOnBodies, KinematicLiftCarriesWhatRestsOnIt) {
    GameObject* lift = Load(0, false, R"({"type": "Rigidbody2D", "_bodyType": "Kinematic"},
        {"type": "BoxCollider2D", "_size": [2, 0.5]}, )");
    GameObject* ball = rt->CreateGameObject("Ball");
    // The lift's top is at 2 + 0.5 = 2.5, so a ball of radius 0.25 would rest at 2.75 and first
    // drops a quarter of a metre.
    ball->transform().SetPosition({2, 3.0f});
    ball->AddComponent<engine::Rigidbody2D>();
    ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
    // 50 steps are 1 s, the full length of the ramp.
    Steps(50);
    auto* rb = lift->GetComponent<engine::Rigidbody2D>();
    EXPECT_NEAR(rb->position().y, 2 - 3, 1e-3f) << "the lift went down its 3 m";
    Steps(1);
    // The lift is scaled 2: half a metre thick, under a ball of radius 0.25.
    EXPECT_NEAR(ball->GetComponent<engine::Rigidbody2D>()->position().y, rb->position().y + 0.75f,
                0.03f)
        << "the ball rode down on top of it";
}

// Limited to the downward move because the test compares the body's height with 2 - 3.
INSTANTIATE_TEST_SUITE_P(Lift, CurveMoversOnBodies,
                         ::testing::Values(MoverCase{"SimpleMoveY", "_moveCurve", "_moveDistance",
                                                     -3, LocalY, 2}),
                         [](const auto& info) { return std::string(info.param.type); });

}  // namespace
