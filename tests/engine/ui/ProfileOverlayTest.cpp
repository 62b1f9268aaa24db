// The developer's frame panel: what it says of a profile, that it is drawn over
// every canvas inside the safe area, and that a tap on it still reaches the game.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameProfile.h"
#include "engine/core/Runtime.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/Presentation.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/services/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProfileOverlay.h"
#include "support/Pixels.h"
#include "support/UiScene.h"

namespace {

using engine::FrameProfile;
using engine::FrameStage;
using engine::ProfileOverlay;
using Line = ProfileOverlay::Line;

// Time in nanoseconds, moved on by the test alone, so that the measured spans are exact.
int64_t gClock = 0;
int64_t FakeNow() {
    return gClock;
}

TEST(ProfileOverlayLines, OneLinePerStageThenTheFrameAndItsRate) {
    FrameProfile profile;
    // The fake clock goes in before the first frame begins, so that every span is a difference
    // between two of its values.
    profile.SetClock(&FakeNow);
    profile.SetEnabled(true);
    // Each stage i takes i + 0.25 ms, and the end of the frame 1 ms more.
    for (int frame = 0; frame < 60; ++frame) {
        // The rate comes from this step and not from the clock: 30 fps is shown, although 17.5 ms
        // of work would allow about 57.
        profile.BeginFrame(1.0f / 30.0f);
        for (int i = 0; i < engine::kFrameStageCount; ++i) {
            gClock += i * 1'000'000 + 250'000;
            // A lap books the time since the previous mark to the stage it names, so the stages
            // have to be closed in turn.
            profile.Lap(static_cast<FrameStage>(i));
        }
        // This last millisecond belongs to no stage. The six stages add up to 16.5 ms, and the
        // frame's line reads 17.50.
        gClock += 1'000'000;
        profile.EndFrame();
    }
    // The figures are those of one frame, although sixty were recorded: they are averages, not
    // sums.
    EXPECT_EQ(ProfileOverlay::LinesOf(profile), (std::vector<Line>{{"Physics", "0.25 ms"},
                                                                   {"Input", "1.25 ms"},
                                                                   {"Scripts", "2.25 ms"},
                                                                   {"Animation", "3.25 ms"},
                                                                   {"UI", "4.25 ms"},
                                                                   {"Drawing", "5.25 ms"},
                                                                   {"Frame", "17.50 ms  30 fps"}}));
}

// A 1080x1920 screen under a white canvas at the highest sorting order, a
// notch of 120 pixels at the top and 40 at the left.
class ProfileOverlayScreen : public ::testing::Test {
protected:
    testing_support::ScopedScreen screen{1080, 1920};
    engine::Runtime rt;
    // As large as the screen, so a captured pixel is a screen pixel.
    std::unique_ptr<engine::RenderBackend> target =
        engine::RenderBackend::CreateHeadless(1080, 1920);
    std::vector<std::string> clicks;
    static constexpr engine::SafeAreaInsets kNotch{120, 0, 0, 40};

    void SetUp() override {
        // A skip here also keeps the test body from running, while TearDown still runs.
        if (!engine::Fonts::Available()) GTEST_SKIP() << "the panel needs the game's font";
        engine::Screen::SetSafeArea(kNotch);
        rt.CreateEmptyScene("Overlay");
        engine::InstallPresentation(rt);
        engine::GameObject* canvas = testing_support::MakeCanvas(rt, "Canvas", 0, 30000);
        auto* rect = testing_support::MakeRect(rt, canvas, "Sheet", {0, 0}, {1, 1}, {0.5f, 0.5f},
                                               {0, 0}, {0, 0});
        rect->gameObject().AddComponent<engine::Image>();
        auto* button = rect->gameObject().AddComponent<engine::Button>();
        button->OnClick.AddListener(nullptr, [this] { clicks.push_back("Sheet"); });
        rt.Frame(1.0f / 60.0f);
    }
    // The safe area is set through a static call and would otherwise carry over into later tests.
    void TearDown() override { engine::Screen::SetSafeArea({}); }

    // Grey level at (x, y) counted from the top-left corner, as a player sees it.
    int GreyAt(const engine::PixelImage& image, int x, int y) {
        const testing_support::Rgb p = testing_support::PixelAt(image, x, y);
        // White gives 255, so above 250 means the bare sheet and below 100 the dark panel.
        return (p.r + p.g + p.b) / 3;
    }
    // Draws the current state without stepping the game, into the fixture's own target and not the
    // module's backend.
    engine::PixelImage Draw() {
        engine::RenderModule::Get().DrawFrame(*target);
        return target->Capture();
    }
};

TEST_F(ProfileOverlayScreen, IsDrawnOverEveryCanvasInTheSafeAreasCornerOnlyWhenShown) {
    ProfileOverlay& overlay = ProfileOverlay::Get();
    EXPECT_FALSE(overlay.shown()) << "off until asked for";
    // With the notch this is the pixel at (64, 144), counted from the top-left corner.
    const int insideX = kNotch.left + 24, insideY = kNotch.top + 24;
    EXPECT_GT(GreyAt(Draw(), insideX, insideY), 250);

    overlay.Toggle();
    EXPECT_TRUE(rt.profile().enabled()) << "the panel has a profile to show";
    rt.Frame(1.0f / 60.0f);
    engine::PixelImage shown = Draw();
    EXPECT_LT(GreyAt(shown, insideX, insideY), 100) << "the panel, over the top canvas";
    EXPECT_GT(GreyAt(shown, 10, kNotch.top / 2), 250) << "the notch stays clear";
    EXPECT_GT(GreyAt(shown, kNotch.left / 2, kNotch.top + 40), 250) << "left of the safe area";
    EXPECT_GT(GreyAt(shown, 540, 960), 250) << "the middle of the screen";
    // Six stages and the line for the whole frame make seven.
    ASSERT_EQ(overlay.shownLines().size(), engine::kFrameStageCount + 1u);

    overlay.Toggle();
    // No frame has run since the panel was switched off, so hiding must take effect at the very
    // next draw.
    EXPECT_GT(GreyAt(Draw(), insideX, insideY), 250);
}

TEST_F(ProfileOverlayScreen, ATapOnThePanelReachesTheGameUnderIt) {
    ProfileOverlay::Get().SetShown(true);
    // Pointer positions count y from the bottom, unlike the pixels read above: 60 below the notch
    // is 1920 - 120 - 60 = 1740, and x is 100.
    const engine::Vector2 onThePanel{kNotch.left + 60.0f, 1920.0f - kNotch.top - 60.0f};
    for (auto kind :
         {engine::PlatformEvent::Kind::PointerDown, engine::PlatformEvent::Kind::PointerUp}) {
        engine::PlatformEvent e;
        e.kind = kind;
        e.position = onThePanel;
        engine::PlatformEvents::Push(e);
        rt.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"Sheet"}));
}

TEST_F(ProfileOverlayScreen, DrawingAWindowsFramesTimesTheCanvasesAsUi) {
    rt.profile().SetEnabled(true);
    // Frames are drawn as part of running them once the module has a backend, which Draw does
    // without. The module takes over ownership.
    engine::RenderModule::Get().SetBackend(engine::RenderBackend::CreateHeadless(1080, 1920));
    rt.RunFrames(5);
    // Five frames must book each stage once per frame, even though the panel itself is off.
    EXPECT_EQ(rt.profile().StageFrames(FrameStage::UI), 5);
    EXPECT_EQ(rt.profile().StageFrames(FrameStage::Drawing), 5);
    // The module is shared, so the backend is taken out again before the next test.
    engine::RenderModule::Get().SetBackend(nullptr);
}

}  // namespace
