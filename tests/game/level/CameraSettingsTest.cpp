#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/Device.h"
#include "game/level/GamePlayCameraSettingsController.h"
#include "support/CaseName.h"
#include "support/ScopedPrefs.h"
#include "support/TestContent.h"

using namespace Quillon::Dunmere;

namespace {

struct ScreenCase {
    const char* name;
    int width, height;
    const char* model;  // null: no device check yet
    engine::SafeAreaInsets safeArea;
    float size;
    std::optional<float> y;  // camera y, or untouched
};

class CameraFitTest : public ::testing::TestWithParam<ScreenCase> {};

// The level's 18 x 32 unit frame is shown whole, as large as the screen allows outside
// the edges the device keeps, and centred in what is left: a narrow screen keeps the
// design width (size 9 h / w); 9:16 and wider screens keep the scene's camera.
TEST_P(CameraFitTest, SizeAndOffsetFollowTheScreenAndWhatTheDeviceKeeps) {
    const ScreenCase& c = GetParam();
    testing_support::ScopedPrefs prefs;
    if (c.model) engine::PlayerPrefs::SetString("DeviceModelType", c.model);
    testing_support::TempContent content("camera-fit");
    content.Write("project.json", "{}");
    content.Write("scenes/L.json", R"({"objects": [
        {"name": "Main Camera", "id": "cam", "transform": {"position": [0, 0.5]},
         "components": [{"type": "Camera", "orthographicSize": 16}]},
        {"name": "CameraSettings", "components": [{"type": "GamePlayCameraSettingsController",
         "_camera": {"ref": "cam", "component": "Camera"}}]}]})");
    engine::Runtime rt({.contentRoot = content.Root()});
    engine::Screen::SetResolution(c.width, c.height);
    engine::Screen::SetSafeArea(c.safeArea);
    ASSERT_TRUE(rt.LoadSceneNow("L"));
    rt.Frame(1 / 60.f);
    auto* camera = rt.activeScene().Find("Main Camera")->GetComponent<engine::Camera>();
    EXPECT_NEAR(camera->orthographicSize(), c.size, 1e-3);
    engine::Vector3 p = camera->transform().position();
    if (c.y) {
        EXPECT_NEAR(p.y, *c.y, 1e-3);
        EXPECT_EQ(p.z, -10);
    } else {
        EXPECT_NEAR(p.y, 0.5f, 1e-6) << "the scene's camera position stands";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraFitTest,
    ::testing::Values(
        ScreenCase{"Tall18by9", 1080, 2160, "Others", {}, 18, 0},
        // The notched profile keeps 126.72 design pixels (132 here) at the top.
        ScreenCase{"NotchedPhone", 1125, 2436, "iPhoneXLike", {}, 19.488f, 1.056f},
        ScreenCase{"NarrowBeforeDeviceCheck", 1080, 2160, nullptr, {}, 18, 0},
        ScreenCase{"UnknownModel", 1080, 2160, "Tablet", {}, 18, 0},
        // A told safe area wins over the profile: 47 + 34 points at three pixels a point.
        ScreenCase{
            "SafeAreaOfANotchedPhone", 1170, 2532, "iPhoneXLike", {141, 0, 102, 0}, 19.4769f, 0.3f},
        ScreenCase{"ExactlyNineBySixteen", 1080, 1920, "Others", {}, 16, {}},
        // 9:16 with a kept top: the frame shrinks to fit below it.
        ScreenCase{
            "NineBySixteenUnderANotch", 1080, 1920, "Others", {96, 0, 0, 0}, 16.8421f, 0.8421f},
        ScreenCase{"Wider", 1536, 2048, "Others", {}, 16, {}}),
    testing_support::CaseName());

// A window made narrower, or a phone turned, mid-level: the frame is fitted again, and
// a screen that needs no fitting gets the scene's own camera back.
TEST(CameraRefitTest, EveryNewScreenShapeIsFittedAgain) {
    testing_support::ScopedPrefs prefs;
    engine::PlayerPrefs::SetString("DeviceModelType", "Others");
    testing_support::TempContent content("camera-refit");
    content.Write("project.json", "{}");
    content.Write("scenes/L.json", R"({"objects": [
        {"name": "Main Camera", "id": "cam", "transform": {"position": [0, 0.5, -10]},
         "components": [{"type": "Camera", "orthographicSize": 16}]},
        {"name": "CameraSettings", "components": [{"type": "GamePlayCameraSettingsController",
         "_camera": {"ref": "cam", "component": "Camera"}}]}]})");
    engine::Runtime rt({.contentRoot = content.Root()});
    engine::Screen::SetResolution(1080, 1920);
    ASSERT_TRUE(rt.LoadSceneNow("L"));
    auto* camera = rt.activeScene().Find("Main Camera")->GetComponent<engine::Camera>();
    struct Shape {
        int width, height;
        float size, y;
    };
    for (const Shape& shape : {Shape{1080, 1920, 16, 0.5f}, Shape{1080, 2340, 19.5f, 0},
                               Shape{1920, 1080, 16, 0.5f}, Shape{900, 2000, 20, 0}}) {
        engine::Screen::SetResolution(shape.width, shape.height);
        rt.Frame(1 / 60.f);
        EXPECT_NEAR(camera->orthographicSize(), shape.size, 1e-3)
            << shape.width << "x" << shape.height;
        EXPECT_NEAR(camera->transform().position().y, shape.y, 1e-3)
            << shape.width << "x" << shape.height;
    }
}

}  // namespace
