/*
 * Parameterized cases write a one-clip controller file, attach an Animator to a parent object and
 * read the animated value back from a component on its child. Each case pairs the names written
 * into the file with callbacks that add the component and read the property, so one test body
 * serves every component type. A separate test runs a sample menu through its open, standby and
 * end states with the time scale at zero. Both tests also require an error-free log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/AnimatorFixture.h"

using engine::Animator;
using engine::GameObject;
using testing_support::AnimatorFixture;

namespace {

// The two strings go into the controller file, while the two callbacks reach the same component
// through its C++ type. They must describe the same property, or the test animates one value and
// reads another.
struct PropertyCase {
    const char* type;
    const char* property;
    std::function<void(GameObject&)> add;
    std::function<float(GameObject&)> read;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter, so a
// failing case shows as "Image.color.a".
void PrintTo(const PropertyCase& c, std::ostream* os) {
    *os << c.type << "." << c.property;
}

// Wraps the templated AddComponent call in one callable type, so cases for different component
// types can share a table. The new component is not returned; read looks it up again on the
// object.
template <class T>
std::function<void(GameObject&)> Add() {
    return [](GameObject& g) { g.AddComponent<T>(); };
}

class UiAnimatedPropertiesTest : public AnimatorFixture,
                                 public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(UiAnimatedPropertiesTest, ClipDrivesThePropertyOnAChild) {
    const PropertyCase& c = GetParam();
    // The first piece must be a std::string, because two C strings cannot be joined with +. The
    // file has to exist before SetController names it below, and its curve path "Child" matches
    // the name of the object created under Root.
    content.Write("animators/P.json", std::string(R"({"clips": {"C": {"length": 1, "curves": [
        {"path": "Child", "type": ")") + c.type +
                                          R"(", "property": ")" + c.property +
                                          R"(", "keys": [[0, 0], [1, 0.8]]}]}},
      "layers": [{"states": [{"name": "S", "clip": "C"}]}]})");
    GameObject* root = rt.CreateGameObject("Root");
    GameObject* child = rt.CreateGameObject("Child", &root->transform());
    c.add(*child);
    root->AddComponent<Animator>()->SetController("animators/P.json");
    Step(30);
    // Thirty steps reach the middle of the one-second clip, halfway between the keys 0 and 0.8,
    // hence 0.4.
    EXPECT_NEAR(c.read(*child), 0.4f, 1e-4f);
    EXPECT_EQ(log.ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Registered, UiAnimatedPropertiesTest,
    ::testing::Values(
        PropertyCase{"Image", "color.a", Add<engine::Image>(),
                     [](GameObject& g) { return g.GetComponent<engine::Image>()->color().a; }},
        PropertyCase{"Image", "color.r", Add<engine::Image>(),
                     [](GameObject& g) { return g.GetComponent<engine::Image>()->color().r; }},
        PropertyCase{"Text", "color.g", Add<engine::Text>(),
                     [](GameObject& g) { return g.GetComponent<engine::Text>()->color().g; }},
        PropertyCase{
            "SpriteRenderer", "color.b", Add<engine::SpriteRenderer>(),
            [](GameObject& g) { return g.GetComponent<engine::SpriteRenderer>()->color().b; }},
        PropertyCase{"CanvasGroup", "alpha", Add<engine::CanvasGroup>(),
                     [](GameObject& g) { return g.GetComponent<engine::CanvasGroup>()->alpha(); }},
        PropertyCase{"RectTransform", "anchoredPosition.y", Add<engine::RectTransform>(),
                     [](GameObject& g) {
                         return g.GetComponent<engine::RectTransform>()->anchoredPosition().y;
                     }},
        PropertyCase{
            "RectTransform", "sizeDelta.x", Add<engine::RectTransform>(),
            [](GameObject& g) { return g.GetComponent<engine::RectTransform>()->sizeDelta().x; }}),
    // "Image_color_a": the type and the property path, which is unique per case.
    [](const auto& info) {
        // GoogleTest allows no dots in a test name and requires unique names within a suite. The
        // type alone would repeat, as Image has two cases.
        std::string name = std::string(info.param.type) + "_" + info.param.property;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

// The shipped sample menu: opens in real time while the clock is stopped,
// rests in its standby state, and closes itself on the return trigger.
TEST(SampleMenuController, OpensRestsAndClosesInRealTime) {
    engine::Runtime rt;
    rt.CreateEmptyScene("T");
    engine::LogCapture log;
    GameObject* panel = rt.CreateGameObject("Panel");
    panel->AddComponent<engine::RectTransform>();
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    auto* a = panel->AddComponent<Animator>();
    // With the time scale at zero, scaled time would stand still and the opening would never
    // progress.
    a->SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    a->SetController("animators/SamplePauseMenu.json");
    engine::Time::SetTimeScale(0);
    rt.RunFrames(10, 1.0f / 60);
    // Ten frames are about 0.17 seconds, so the fade must be under way but unfinished. The 20
    // frames after it bring the total to half a second, by which time standby must be reached at
    // full alpha.
    EXPECT_GT(group->alpha(), 0.1f);
    EXPECT_LT(group->alpha(), 0.9f);
    rt.RunFrames(20, 1.0f / 60);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("PauseMenu_Standby"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("Standby"));
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    a->SetTrigger("ReturnButton");
    // One frame is enough for the trigger to move the layer into a state tagged "End"; the panel
    // is checked for being inactive only after 20 more.
    rt.Frame(1.0f / 60);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("End"));
    rt.RunFrames(20, 1.0f / 60);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
