/*
 * Checks how the title's camera, canvases and panel layouts adapt to the screen. The first tests
 * set a screen size, load a camera or canvas and read back the values the scaler components wrote.
 * Another walks the shipped object trees to make sure that scaled canvases carry the controller.
 * The last group stores a DeviceModelType preference before loading, since that string, not the
 * screen size, selects between the notched and the standard layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/data/ContentCache.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/title/UICanvasScalerController.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/ShippedTrees.h"
#include "support/SmallScene.h"
#include "support/UiScene.h"

namespace {

// One screen with the expected camera size, canvas reference and match value. logsTest says
// whether the message "TEST" must appear in the log, and its absence is checked too.
struct ScreenCase {
    const char* name;
    int width, height;
    float cameraSize;
    float referenceWidth, referenceHeight;
    float match;
    bool logsTest;
};

class TitleScreenTest : public ::testing::TestWithParam<ScreenCase> {};

// The title camera and a canvas on the same screen, as the title scene holds them.
TEST_P(TitleScreenTest, CameraAndCanvasFollowTheScreensShape) {
    const ScreenCase& c = GetParam();
    testing_support::SmallScene scene("title-screen");
    testing_support::ScopedScreen screen(c.width, c.height);
    // The camera starts at 16 and the match value at 0.5. A row expecting 16 therefore checks that
    // the camera is left alone, while a match of 0 or 1 always shows a change.
    ASSERT_TRUE(scene.Load(R"(
        {"name": "Camera", "id": "cam", "components": [{"type": "Camera", "orthographicSize": 16},
         {"type": "TitleCameraScaler", "_cam": {"ref": "cam", "component": "Camera"}}]},
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
         {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
         {"type": "UICanvasScalerController"}]})"));
    scene.Step();
    EXPECT_NEAR(scene.Get<engine::Camera>("Camera")->orthographicSize(), c.cameraSize, 0.01);
    auto* scaler = scene.Get<engine::CanvasScaler>("Canvas");
    EXPECT_NEAR(scaler->referenceResolution().x, c.referenceWidth, 0.5);
    EXPECT_NEAR(scaler->referenceResolution().y, c.referenceHeight, 0.5);
    EXPECT_EQ(scaler->matchWidthOrHeight(), c.match);
    EXPECT_EQ(scene.log.Contains("TEST", engine::LogLevel::Info), c.logsTest);
    EXPECT_EQ(scene.log.ErrorCount(), 0);
}

// Screens narrower than 1080:1920 keep the reference width and stretch its height: 1000x2000 gives
// 1080 by 1080 * 2 = 2160. The others keep the height, so 1536x2048 gives 1920 * 0.75 = 1440 by
// 1920. An exact 1080x1920 belongs to the second group. The camera sizes fit 16 + 20 * (0.5625 -
// width / height): a ratio of 0.5 gives 17.25.
INSTANTIATE_TEST_SUITE_P(
    Screens, TitleScreenTest,
    ::testing::Values(ScreenCase{"NotchedPhone1080x2436", 1080, 2436, 18.383f, 1080, 2436, 0, true},
                      ScreenCase{"Tablet1536x2048", 1536, 2048, 16, 1440, 1920, 1, false},
                      ScreenCase{"Exactly1080x1920", 1080, 1920, 16, 1080, 1920, 1, false},
                      ScreenCase{"HalfAsWideAsTall", 1000, 2000, 17.25f, 1080, 2160, 0, true}),
    testing_support::CaseName());

// The same 0.5 ratio gives match 0 in the HalfAsWideAsTall case. Here _defaultRatio is 0.5 too,
// and a screen equal to the limit counts as wide enough, so the height is kept and the width
// becomes 1920 * 0.5 = 960.
TEST(UICanvasScalerControllerTest, AnOwnRatioMovesTheSwitchAndAMissingScalerIsSaid) {
    testing_support::SmallScene scene("canvas-ratio");
    testing_support::ScopedScreen screen(1080, 2160);
    ASSERT_TRUE(scene.Load(R"(
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
         {"type": "CanvasScaler"}, {"type": "UICanvasScalerController", "_defaultRatio": 0.5}]},
        {"name": "Bare", "components": [{"type": "UICanvasScalerController"}]})"));
    // No step has run yet, so the controller must have done its work during Load.
    auto* scaler = scene.Get<engine::CanvasScaler>("Canvas");
    EXPECT_EQ(scaler->referenceResolution(), (engine::Vector2{960, 1920}));
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1);
    EXPECT_EQ(testing_support::ErrorsMentioning(scene.log, "'Bare' has no CanvasScaler"), 1);
}

// Goes through the project's real content instead of a small scene, so a canvas added later with a
// scaler but no controller fails here. Canvases without a CanvasScaler are skipped.
TEST(UICanvasScalerControllerTest, EveryShippedCanvasFitsItsReferenceToTheScreen) {
    engine::Runtime rt;
    auto& cache = engine::ContentCache::Of(rt);
    ASSERT_TRUE(cache.LoadProject().empty());
    int canvases = 0;
    for (const auto& tree : testing_support::BuildShippedTrees(cache))
        for (const auto& o : tree.objects)
            if (o->GetComponent<engine::Canvas>() && o->GetComponent<engine::CanvasScaler>()) {
                ++canvases;
                // A non-fatal check, so one run reports every offending canvas with its file and
                // object name.
                EXPECT_NE(o->GetComponent<Quillon::Dunmere::UICanvasScalerController>(), nullptr)
                    << tree.file << ": " << o->name();
            }
    // Without this the test would pass if no tree held a scaled canvas and the loop checked
    // nothing.
    EXPECT_GT(canvases, 0);
}

// Both layouts of a screen with a bottom panel, under a 1080x1920 canvas.
class UIiPhoneXLikeTemplateTest : public ::testing::Test {
protected:
    // The profile is stored before the scene loads because the layout reads it on its way up; a
    // null profile writes nothing. Both object lists hold one inactive and one active object,
    // which tells switching on apart from leaving alone.
    void Load(const char* profile, bool withPanels = true) {
        if (profile) engine::PlayerPrefs::SetString("DeviceModelType", profile);
        std::string panels =
            withPanels ? R"(, "_bottomPanelPartA": {"ref": "a", "component": "RectTransform"},
                              "_bottomPanelPartB": {"ref": "b", "component": "RectTransform"})"
                       : "";
        ASSERT_TRUE(scene.Load(R"(
            {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
             {"type": "CanvasScaler"}], "children": [
              {"name": "Standard", "id": "std", "active": false},
              {"name": "StandardShown", "id": "std2"},
              {"name": "Notched", "id": "notch", "active": false},
              {"name": "NotchedShown", "id": "notch2"},
              {"name": "PartA", "id": "a", "components": [{"type": "RectTransform",
               "anchoredPosition": [30, -600], "sizeDelta": [400, 200]}]},
              {"name": "PartB", "id": "b", "components": [{"type": "RectTransform",
               "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
               "sizeDelta": [-80, -1400]}]},
              {"name": "Layout", "components": [{"type": "UIiPhoneXLikeTemplate",
               "_standardObjectList": [{"ref": "std"}, {"ref": "std2"}],
               "_iPhoneXLikeObjectList": [{"ref": "notch"}, {"ref": "notch2"}])" +
                               panels + "}]}]}"));
        scene.Step();
    }
    // Standard, StandardShown, Notched, NotchedShown as "0101".
    std::string Shown() {
        std::string shown;
        for (const char* o : {"Standard", "StandardShown", "Notched", "NotchedShown"})
            shown += scene.Find(o)->activeSelf() ? '1' : '0';
        return shown;
    }
    engine::RectTransform* Rect(const char* name) { return scene.Get<engine::RectTransform>(name); }

    // Declared before the scene, so the screen size is set before the scene is constructed and
    // lasts until the scene is gone.
    testing_support::ScopedScreen screen{1080, 1920};
    testing_support::SmallScene scene{"iphonex-layout"};
};

// The objects start as "0101", and only the inactive notched one changes, giving "0111".
TEST_F(UIiPhoneXLikeTemplateTest, NotchedScreensShowTheirObjectsAndLiftTheBottomPanel) {
    Load("iPhoneXLike");
    EXPECT_EQ(Shown(), "0111") << "the standard objects keep their scene state";
    engine::Vector2 a = Rect("PartA")->LocalPivotPosition();
    EXPECT_FLOAT_EQ(a.x, 30);
    // PartA rises by 111.28 from -600, and its x stays at 30.
    EXPECT_FLOAT_EQ(a.y, -488.72f);
    // PartB keeps its side margins of 40 while its top and bottom insets change from 700 each to
    // 1675 and 106. In a canvas 1920 high, that leaves a strip of 1920 - 1675 - 106 = 139 near the
    // bottom.
    EXPECT_EQ(Rect("PartB")->offsetMax(), (engine::Vector2{-40, -1675}));
    EXPECT_EQ(Rect("PartB")->offsetMin(), (engine::Vector2{40, 106}));
    EXPECT_EQ(scene.log.ErrorCount(), 0);
}

// PartB's offsets follow from its stretched anchors: a sizeDelta of -80 by -1400 around a centred
// position puts half on each side, 40 and 700. These are the scene's own values, so the panels
// were not moved.
TEST_F(UIiPhoneXLikeTemplateTest, OtherScreensShowTheStandardObjectsAndLeaveThePanels) {
    for (const char* profile : {"Others", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(profile ? profile : "no device check yet");
        Load(profile);
        EXPECT_EQ(Shown(), "1101") << "the notched objects keep their scene state";
        EXPECT_EQ(Rect("PartA")->anchoredPosition(), (engine::Vector2{30, -600}));
        EXPECT_EQ(Rect("PartB")->offsetMax(), (engine::Vector2{-40, -700}));
        EXPECT_EQ(Rect("PartB")->offsetMin(), (engine::Vector2{40, 700}));
    }
}

// The missing panels cost one error, but the notched objects are still switched on.
TEST_F(UIiPhoneXLikeTemplateTest, ANotchedLayoutWithoutItsPanelsStillShowsItsObjects) {
    Load("iPhoneXLike", /*withPanels=*/false);
    EXPECT_EQ(Shown(), "0111");
    EXPECT_EQ(testing_support::ErrorsMentioning(scene.log, "_bottomPanelPartA"), 1);
}

}  // namespace
