#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

struct CurvePoint {
    float time;
    float value;
};

TEST(AnimationCurveTest, HermiteBetweenKeysClampedOutside) {
    // 0 -> 1 over one second with flat tangents: a smoothstep.
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (CurvePoint p : {CurvePoint{-1, 0},
                         {0, 0},
                         {0.25f, 0.15625f},
                         {0.5f, 0.5f},
                         {0.75f, 0.84375f},
                         {1, 1},
                         {3, 1}})
        EXPECT_NEAR(ease.Evaluate(p.time), p.value, 1e-6) << "t=" << p.time;
}

TEST(AnimationCurveTest, MatchingTangentsGiveAStraightLine) {
    AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
    for (float t : {1.0f, 1.5f, 2.0f, 2.9f}) EXPECT_NEAR(line.Evaluate(t), 2 + (t - 1) * 2, 1e-5);
}

TEST(AnimationCurveTest, TangentsShapeTheSegmentPerSide) {
    // Steep out-tangent at the first key overshoots early; the in-tangent at
    // the second key is flat, so the curve arrives level.
    AnimationCurve c({Keyframe{0, 0, 0, 4}, Keyframe{1, 1, 0, 0}});
    EXPECT_GT(c.Evaluate(0.3f), 0.3f * 2);
    float justBefore = c.Evaluate(0.999f);
    EXPECT_NEAR(justBefore, 1, 1e-3);
    // Keys given out of order are sorted; several segments are walked right.
    AnimationCurve multi({Keyframe{2, 0}, Keyframe{0, 0}, Keyframe{1, 5}});
    EXPECT_FLOAT_EQ(multi.Evaluate(1), 5);
    EXPECT_NEAR(multi.Evaluate(1.5f), 2.5f, 1e-5);
    EXPECT_FLOAT_EQ(multi.duration(), 2);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
    AnimationCurve one({Keyframe{0.5f, 7}});
    EXPECT_EQ(one.Evaluate(0), 7);
    EXPECT_EQ(one.Evaluate(9), 7);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheValueAsAStep) {
    AnimationCurve step({Keyframe{0, 1, 0, INFINITY}, Keyframe{1, 2, INFINITY, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_EQ(step.Evaluate(1), 2);
}

}  // namespace

// Pieces that pulse or patrol for a whole level repeat their keys; the
// wrapped value must match the first cycle at the same phase, however many
// cycles have passed, and a curve with a lead-in key repeats only its span.
TEST(AnimationCurveTest, WrapModesRepeatTheKeysPastTheLastOne) {
    using Wrap = AnimationCurve::WrapMode;
    std::vector<Keyframe> ramp = {Keyframe{0, 0, 1, 1}, Keyframe{2, 2, 1, 1}};
    std::vector<Keyframe> leadIn = {Keyframe{1, 0, 1, 1}, Keyframe{3, 2, 1, 1}};
    struct Case {
        const char* name;
        std::vector<Keyframe> keys;
        Wrap wrap;
        float time;
        float value;
    } cases[] = {
        {"clamp holds", ramp, Wrap::Clamp, 5, 2},
        {"loop inside", ramp, Wrap::Loop, 1.5f, 1.5f},
        {"loop second cycle", ramp, Wrap::Loop, 2.5f, 0.5f},
        {"loop many cycles", ramp, Wrap::Loop, 600.5f, 0.5f},
        {"loop before the first key holds", ramp, Wrap::Loop, -1, 0},
        {"ping-pong on the way back", ramp, Wrap::PingPong, 2.5f, 1.5f},
        {"ping-pong back at the start", ramp, Wrap::PingPong, 4, 0},
        {"ping-pong forward again", ramp, Wrap::PingPong, 4.5f, 0.5f},
        {"lead-in held before the span", leadIn, Wrap::Loop, 0.5f, 0},
        {"lead-in loops its span only", leadIn, Wrap::Loop, 3.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AnimationCurve(c.keys, c.wrap).Evaluate(c.time), c.value, 1e-3) << c.name;
    // One key or keys at one time have no span to repeat: the value holds.
    EXPECT_EQ(AnimationCurve({Keyframe{1, 4}}, Wrap::Loop).Evaluate(9), 4);
    EXPECT_EQ(AnimationCurve({Keyframe{1, 4}, Keyframe{1, 5}}, Wrap::PingPong).Evaluate(9), 5);
}
