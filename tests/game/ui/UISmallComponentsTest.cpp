/*
 * Checks five small UI components, each in a scene of a few JSON objects: resetting a button,
 * filling an image from a slider, covering the sides of wide screens and moving particles while
 * time is stopped. Load wraps the given objects in a scene file and loads it, and the tests then
 * run frames and read the neighbouring components. The screen size and the time scale are set
 * through static calls and not on the runtime, so they reach beyond the scene under test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ui/common/UIBlockerController.h"
#include "support/CaseName.h"
#include "support/TestContent.h"

using engine::GameObject;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Loads one small scene written for the test, so fields bind by their names.
class UISmallComponentsTest : public ::testing::Test {
protected:
    UISmallComponentsTest() : content("ui-small"), rt({.contentRoot = content.Root()}) {
        engine::Debug::SetConsoleEcho(false);
        content.Write("project.json", R"({"scenes": ["S"]})");
    }
    // Takes one or more JSON objects separated by commas. If the scene is refused, the first
    // content error goes into the failure message, which is the quickest way to find a mistake in
    // a test's JSON.
    void Load(const std::string& objects) {
        content.Write("scenes/S.json", R"({"objects": [)" + objects + "]}");
        std::vector<engine::ContentError> errors;
        ASSERT_TRUE(rt.LoadSceneNow("S", &errors)) << (errors.empty() ? "" : errors[0].ToString());
    }
    GameObject* Find(const std::string& name) { return rt.activeScene().Find(name); }
    template <class T>
    T* Get(const std::string& name) {
        return Find(name)->GetComponent<T>();
    }

    // Must stay declared before rt: members are initialised in this order, and rt is given the
    // root folder of content.
    testing_support::TempContent content;
    engine::Runtime rt;
    engine::LogCapture log;
};

TEST_F(UISmallComponentsTest, ButtonIsUsableAgainEachTimeItsObjectShows) {
    Load(R"({"name": "Panel", "id": "panel", "components": [
              {"type": "Button"}, {"type": "UIResetButtonOnEnable", "_button": {"ref": "panel", "component": "Button"}}]},
            {"name": "Broken", "components": [{"type": "UIResetButtonOnEnable"}]})");
    auto* button = Get<engine::Button>("Panel");
    button->SetInteractable(false);
    // An ordinary frame must leave the button disabled, which rules out a component that resets it
    // continually.
    rt.Frame(kDt);
    EXPECT_FALSE(button->interactable()) << "only showing the object resets it";
    // Hiding and showing happen without a frame in between, so the reset has to take place inside
    // SetActive itself.
    Find("Panel")->SetActive(false);
    Find("Panel")->SetActive(true);
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(log.Contains("UIResetButtonOnEnable on 'Broken': _button is empty"));
}

struct FillCase {
    const char* name;
    float minValue, maxValue, value, fill;
};

class UISliderFillTest : public UISmallComponentsTest,
                         public ::testing::WithParamInterface<FillCase> {};

TEST_P(UISliderFillTest, FillIsValueOverMaximumEveryFrame) {
    const FillCase& c = GetParam();
    Load(R"({"name": "Volume", "id": "v", "components": [
              {"type": "Slider", "minValue": )" +
         std::to_string(c.minValue) + R"(, "maxValue": 1000},
              {"type": "Image", "imageType": "Filled", "fillAmount": 0.9},
              {"type": "UISliderFill", "_slider": {"ref": "v", "component": "Slider"},
               "_fill": {"ref": "v", "component": "Image"}}]})");
    auto* slider = Get<engine::Slider>("Volume");
    // Replaces the 1000 from the scene before the first frame. A component that kept the loaded
    // maximum would give 50 / 1000 = 0.05 instead of the 0.5 expected for 50 of 100.
    slider->SetMaxValue(c.maxValue);
    slider->SetValue(c.value);
    rt.Frame(kDt);
    EXPECT_FLOAT_EQ(Get<engine::Image>("Volume")->fillAmount(), c.fill);
    EXPECT_EQ(log.ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, UISliderFillTest,
                         ::testing::Values(FillCase{"Half", 0, 100, 50, 0.5f},
                                           FillCase{"MinimumLeftOut", 20, 100, 50, 0.5f},
                                           FillCase{"Full", 0, 100, 100, 1.0f},
                                           FillCase{"Empty", 0, 100, 0, 0.0f},
                                           FillCase{"BelowZeroIsEmpty", -100, 100, -50, 0.0f}),
                         testing_support::CaseName());

TEST_F(UISmallComponentsTest, SliderWithNoRangeEmptiesTheFillAndSaysSoOnce) {
    Load(R"({"name": "Volume", "id": "v", "components": [
              {"type": "Slider", "minValue": 0, "maxValue": 0},
              {"type": "Image", "fillAmount": 0.9},
              {"type": "UISliderFill", "_slider": {"ref": "v", "component": "Slider"},
               "_fill": {"ref": "v", "component": "Image"}}]})");
    // Five frames meet the same zero maximum, yet one line is expected. The fill starts at 0.9, so
    // reading 0 shows that it was emptied and not just left alone.
    rt.RunFrames(5, kDt);
    EXPECT_EQ(log.Count("UISliderFill on 'Volume': the slider's maximum is 0"), 1);
    EXPECT_FLOAT_EQ(Get<engine::Image>("Volume")->fillAmount(), 0.0f);
}

struct BlockerCase {
    int width, height;
    bool kept;
    // Compared only when kept is true; the other cases give 0 as a filler.
    float blockerWidth;
};

// gtest finds this function through the namespace of its argument and uses it to print a case in
// readable form, such as 1440x1920, when a test fails.
void PrintTo(const BlockerCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class UIBlockerTest : public UISmallComponentsTest,
                      public ::testing::WithParamInterface<BlockerCase> {
protected:
    // The resolution is static and outlives the test, so it is put back for the tests that run
    // later in the same process.
    ~UIBlockerTest() override { engine::Screen::SetResolution(1080, 1920); }
};

TEST_P(UIBlockerTest, BlockersCoverTheExcessOfScreensWiderThanNineBySixteen) {
    const BlockerCase& c = GetParam();
    engine::Screen::SetResolution(c.width, c.height);
    Load(R"({"name": "Blockers", "components": [{"type": "UIBlockerController",
               "_leftBlocker": {"ref": "l", "component": "RectTransform"},
               "_rightBlocker": {"ref": "r", "component": "RectTransform"}}],
             "children": [{"name": "Left", "id": "l", "components": [{"type": "RectTransform"}]},
                          {"name": "Right", "id": "r", "components": [{"type": "RectTransform"}]}]})");
    // A Ref turns false when its object is destroyed, which is what the last check reads; a plain
    // pointer would not show it.
    engine::Ref<GameObject> blockers = Find("Blockers");
    // The sizes are read before any frame has run, so the blockers must be laid out by the load
    // itself. Blockers that are not needed may still exist at this point and are checked after the
    // frame below.
    if (c.kept) {
        ASSERT_TRUE(blockers);
        auto rect = [&](const char* side) {
            return blockers->transform()
                .Find(side)
                ->gameObject()
                .GetComponent<engine::RectTransform>();
        };
        EXPECT_NEAR(rect("Left")->sizeDelta().x, c.blockerWidth, 0.01f);
        EXPECT_FLOAT_EQ(rect("Left")->sizeDelta().y, 1920);
        EXPECT_EQ(rect("Right")->sizeDelta(), rect("Left")->sizeDelta());
    }
    rt.Frame(kDt);
    EXPECT_EQ(static_cast<bool>(blockers), c.kept);
}

// The expected width is the screen width scaled to a height of 1920, minus 1080. For 1536x2048
// that is 1536 * 1920 / 2048 = 1440, less 1080 gives 360, and both blockers get this whole excess.
// At 720x1600 the scaled width is 864, below 1080, and at 1080x1920 the excess is 0, so in both
// cases the object goes.
INSTANTIATE_TEST_SUITE_P(
    Screens, UIBlockerTest,
    ::testing::Values(BlockerCase{1080, 1920, false, 0}, BlockerCase{720, 1600, false, 0},
                      BlockerCase{1440, 1920, true, 360}, BlockerCase{1536, 2048, true, 360},
                      BlockerCase{1920, 1080, true, 1920.0f * 1920 / 1080 - 1080}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

TEST_F(UISmallComponentsTest, ParticlesMoveOnRealTimeOnlyWhileTheClockIsStopped) {
    // Builds a particle system with a second one as its child. The roots of both copies share the
    // seed and the rate, so their counts can be compared directly.
    auto system = [](const std::string& name, const std::string& extra) {
        return R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "components": [
                   {"type": "ParticleSystem", "rateOverTime": 60, "startLifetime": 5, "randomSeed": 3})" +
               extra + R"(], "children": [{"name": ")" + name + R"(Child", "components": [
                   {"type": "ParticleSystem", "rateOverTime": 30, "startLifetime": 5}]}]})";
    };
    Load(system("Driven",
                R"(, {"type": "UnscaledTimeParticle", "_particleSystemRoot": {"ref": "Driven",
                                 "component": "ParticleSystem"}})") +
         ", " + system("Plain", ""));
    auto count = [&](const std::string& name) {
        return Get<engine::ParticleSystem>(name)->particleCount();
    };
    auto childCount = [&](const std::string& name) {
        return Find(name)
            ->transform()
            .Find(name + "Child")
            ->gameObject()
            .GetComponent<engine::ParticleSystem>()
            ->particleCount();
    };
    // Half a second of normal time. Particles live for 5 s, longer than both runs together, so
    // none expires and a count can only stay or grow.
    rt.RunFrames(30, kDt);
    EXPECT_GT(count("Plain"), 0);
    EXPECT_EQ(count("Driven"), count("Plain")) << "at time scale 1 it leaves the system alone";
    int before = count("Driven"), childBefore = childCount("Driven"), plain = count("Plain");
    // Stops the game clock while the runtime still gets frames of kDt. Plain must then keep its
    // count, which shows that any growth in Driven comes from UnscaledTimeParticle.
    engine::Time::SetTimeScale(0);
    rt.RunFrames(30, kDt);
    EXPECT_EQ(count("Plain"), plain);
    EXPECT_GT(count("Driven"), before);
    EXPECT_GT(childCount("Driven"), childBefore) << "children advance with the root";
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
