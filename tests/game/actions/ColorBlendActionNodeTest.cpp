/*
 * Runs four colour blends, for the camera background, an image, a sprite and a text, side by side
 * in one scene and compares their colours with the curve. A blend keeps two measures of time: a
 * timer that picks the point on the curve, and a completion that comes after `_time` seconds of
 * game time. The timer is read before its own step, so frame n shows the curve at (n - 1) / 60 s.
 * The image's timer ignores the time scale while its completion obeys it, so colour and state are
 * checked apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/ActionSceneFixture.h"

using Quillon::Dunmere::ActionNode;
using State = ActionNode::ActionState;
using engine::Color;
using testing_support::ActionSceneTest;

namespace {

// Every target the blends recolour, each starting red, and one blend of each
// kind towards blue over 2 s along `curve`.
std::string BlendScene(const std::string& curve) {
    // The fields all four kinds share. `curve` is pasted in as it stands, so it must be a complete
    // JSON object.
    std::string blend = R"("_nextColor": [0, 0, 1, 1], "_curve": )" + curve + R"(, "_time": 2)";
    // The camera blend carries no reference to its target; the other three name theirs by id and
    // component type.
    return R"([
      {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": [1, 0, 0, 1]}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Image", "id": "image", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [1, 0, 0, 1]}]},
        {"name": "Text", "id": "text", "components": [{"type": "RectTransform"}, {"type": "Text", "color": [1, 0, 0, 1]}]}]},
      {"name": "Sprite", "id": "sprite", "components": [{"type": "SpriteRenderer", "color": [1, 0, 0, 1]}]},
      {"name": "CameraBlend", "components": [{"type": "CameraBackgroundColorGradientActionNode", )" +
           blend + R"(}]},
      {"name": "ImageBlend", "components": [{"type": "ImageColorGradientActionNode",
        "_image": {"ref": "image", "component": "Image"}, )" +
           blend + R"(}]},
      {"name": "SpriteBlend", "components": [{"type": "SpriteColorGradientActionNode",
        "_sprite": {"ref": "sprite", "component": "SpriteRenderer"}, )" +
           blend + R"(}]},
      {"name": "TextBlend", "components": [{"type": "TextColorGradientActionNode",
        "_text": {"ref": "text", "component": "Text"}, )" +
           blend + R"(}]}])";
}

// Each key is a time, a value and two tangents. A slope of 0.5 from (0, 0) to (2, 1) gives a
// straight line, so the weight at t seconds is t / 2.
constexpr const char* kLinear = R"({"keys": [[0, 0, 0.5, 0.5], [2, 1, 0.5, 0.5]]})";

class ColorBlendTest : public ActionSceneTest {
protected:
    Color ColorOf(const std::string& blend) const {
        if (blend == "CameraBlend") return Node<engine::Camera>("Camera")->backgroundColor();
        if (blend == "ImageBlend") return Node<engine::Image>("Image")->color();
        if (blend == "SpriteBlend") return Node<engine::SpriteRenderer>("Sprite")->color();
        // Any other string, a misspelt one included, reads the text's colour.
        return Node<engine::Text>("Text")->color();
    }
    void SetColorOf(const std::string& blend, Color c) const {
        if (blend == "CameraBlend") Node<engine::Camera>("Camera")->SetBackgroundColor(c);
        if (blend == "ImageBlend") Node<engine::Image>("Image")->SetColor(c);
        if (blend == "SpriteBlend") Node<engine::SpriteRenderer>("Sprite")->SetColor(c);
        if (blend == "TextBlend") Node<engine::Text>("Text")->SetColor(c);
    }
};

void ExpectColorNear(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4) << what;
}

const char* const kBlends[] = {"CameraBlend", "ImageBlend", "SpriteBlend", "TextBlend"};

TEST_F(ColorBlendTest, FollowsTheCurveOverElapsedSecondsAndCompletesByTheClockNotTheTimer) {
    // Overshoots above 1 between the ends: the blend must not clamp it.
    const std::vector<engine::Keyframe> keys = {{0, 0, 0, 0}, {1, 1.5f, 0, 0}, {2, 1, 0, 0}};
    // These must stay the same keys as in the list above, which builds the reference curve the
    // colours are compared with.
    Load(BlendScene(R"({"keys": [[0, 0, 0, 0], [1, 1.5, 0, 0], [2, 1, 0, 0]]})"));
    const engine::AnimationCurve curve(keys);
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    for (const char* blend : kBlends) Node<ActionNode>(blend)->StartAction();
    // 119 frames stop one short of the 2 s, and every blend must still be Playing after each of
    // them.
    for (int frame = 1; frame <= 119; ++frame) {
        rt->Frame(1 / 60.f);
        // The tick writes the curve at the timer from before its own step.
        const Color expected = Color::Lerp(red, blue, curve.Evaluate((frame - 1) / 60.f));
        for (const char* blend : kBlends) {
            if (frame == 1 || frame == 61 || frame == 119)
                ExpectColorNear(ColorOf(blend), expected,
                                std::string(blend) + " frame " + std::to_string(frame));
            ASSERT_EQ(Node<ActionNode>(blend)->ActionStateInfo(), State::Playing) << blend << frame;
        }
        // Frame 61 reads the curve at 60 / 60 = 1 s, its peak of 1.5, so red is 1 - 1.5 = -0.5 and
        // blue is 1.5.
        if (frame == 61) {
            EXPECT_NEAR(ColorOf("SpriteBlend").b, 1.5f, 1e-4) << "the overshoot reaches the colour";
            EXPECT_NEAR(ColorOf("SpriteBlend").r, -0.5f, 1e-4);
        }
    }
    // Frame 120 brings game time to 2 s, which completes the blends.
    rt->Frame(1 / 60.f);
    for (const char* blend : kBlends) {
        EXPECT_EQ(Node<ActionNode>(blend)->ActionStateInfo(), State::Done) << blend << " after 2 s";
        const Color last = ColorOf(blend);
        rt->RunFrames(30);
        EXPECT_EQ(ColorOf(blend), last)
            << blend << " writes nothing once done, not even the end colour";
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(ColorBlendTest, UnderAStoppedClockOnlyTheImageKeepsBlendingAndNoneCompletes) {
    Load(BlendScene(kLinear));
    engine::Time::SetTimeScale(0);
    for (const char* blend : kBlends) Node<ActionNode>(blend)->StartAction();
    // In the 61st frame the image's timer is read at 1 s, weight 0.5, halfway from red to blue.
    // The other timers have not moved from 0, so those targets are still red.
    rt->RunFrames(61);
    ExpectColorNear(ColorOf("ImageBlend"), {0.5f, 0, 0.5f, 1}, "the image runs on unscaled time");
    for (const char* frozen : {"CameraBlend", "SpriteBlend", "TextBlend"})
        ExpectColorNear(ColorOf(frozen), {1, 0, 0, 1}, frozen);
    // That makes 301 frames, about 5 s unscaled and well past the 2 s of the blend. The image's
    // timer holds at the end of the curve, weight 1, yet the node does not complete.
    rt->RunFrames(240);
    for (const char* blend : kBlends)
        EXPECT_EQ(Node<ActionNode>(blend)->ActionStateInfo(), State::Playing)
            << blend << " completes in game time";
    ExpectColorNear(ColorOf("ImageBlend"), {0, 0, 1, 1}, "the image's timer stops at _time");

    engine::Time::SetTimeScale(1);
    // No game time passed while the clock stood still, so the full 2 s lie ahead even for the
    // image: 119 frames are too few and the 120th completes all four.
    rt->RunFrames(119);
    EXPECT_EQ(Node<ActionNode>("ImageBlend")->ActionStateInfo(), State::Playing);
    rt->RunFrames(1);
    for (const char* blend : kBlends)
        EXPECT_EQ(Node<ActionNode>(blend)->ActionStateInfo(), State::Done) << blend;
}

TEST_F(ColorBlendTest, AReplayAfterResetStartsFromTheNewColourAtWeightZero) {
    Load(BlendScene(kLinear));
    for (const char* blend : kBlends) Node<ActionNode>(blend)->StartAction();
    // Completion takes 120 frames, so all four are Done and may be reset without an error.
    rt->RunFrames(130);
    for (const char* blend : kBlends) {
        auto* node = Node<ActionNode>(blend);
        ASSERT_EQ(node->ActionStateInfo(), State::Done);
        node->ResetActionNode();
        // Green is set before the start because the replay must blend from the colour the target
        // has then. A start colour kept from the first run would bring back red.
        SetColorOf(blend, {0, 1, 0, 1});
        node->StartAction();
    }
    // The first frame has weight 0 and shows pure green; a timer left at 2 s would show blue.
    rt->Frame(1 / 60.f);
    for (const char* blend : kBlends) ExpectColorNear(ColorOf(blend), {0, 1, 0, 1}, blend);
    // This ends on frame 61 of the replay, read at 1 s: weight 0.5, half green and half blue.
    rt->RunFrames(60);
    for (const char* blend : kBlends) ExpectColorNear(ColorOf(blend), {0, 0.5f, 0.5f, 1}, blend);
}

// Completion does not depend on having something to recolour. Both reports are looked for before
// any frame runs, so they must be in the log by the time StartAction returns.
TEST_F(ColorBlendTest, AMissingTargetIsReportedAndTheBlendStillCompletesOnTime) {
    Load(
        R"([{"name": "Orphan", "components": [{"type": "SpriteColorGradientActionNode", "_time": 0.5}]},
             {"name": "NoCamera", "components": [{"type": "CameraBackgroundColorGradientActionNode", "_time": 0.5}]}])");
    Node<ActionNode>("Orphan")->StartAction();
    Node<ActionNode>("NoCamera")->StartAction();
    EXPECT_TRUE(log.Contains("'Orphan' (SpriteColorGradientActionNode) has no target to recolour"));
    EXPECT_TRUE(log.Contains(
        "'NoCamera' (CameraBackgroundColorGradientActionNode) has no target to recolour"));
    // 0.5 s is 30 frames; the extra one leaves room for rounding in the summed steps.
    rt->RunFrames(31);
    EXPECT_EQ(Node<ActionNode>("Orphan")->ActionStateInfo(), State::Done);
    EXPECT_EQ(Node<ActionNode>("NoCamera")->ActionStateInfo(), State::Done);
}

}  // namespace
