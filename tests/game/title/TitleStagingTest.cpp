/*
 * Checks two timed components frame by frame: one that asks for a screen resolution twice, and one
 * that stages objects and a sprite on a timer and answers two keypad keys. Time advances only
 * through scene steps, so the tests can stop just before and just after each event. The display
 * and the key presses are fed in through the engine's own interfaces, while results are read from
 * the scene, the preferences and the recorded requests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/input/PlatformEvents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Device.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/LogMatch.h"
#include "support/SmallScene.h"
#include "support/UiScene.h"

namespace {

// Stands in for the window and keeps every resolution it was asked for.
class RecordingDisplay : public engine::ScreenDisplay {
public:
    void ApplyResolution(int width, int height, bool fullscreen) override {
        requests.emplace_back(width, height, fullscreen);
    }
    std::vector<std::tuple<int, int, bool>> requests;
};

// The display is attached before Load because the first request is made while the object is
// created, before any step.
TEST(SetResolutionTest, AsksTheDisplayOnCreationAndAgainTwoSecondsLater) {
    testing_support::SmallScene scene("set-resolution");
    testing_support::ScopedScreen screen(1080, 1920);
    RecordingDisplay display;
    engine::Screen::SetDisplay(&display);
    ASSERT_TRUE(scene.Load(R"({"name": "Resolution", "components": [
        {"type": "SetResolution", "_fullscreen": true, "_width": 1242, "_height": 2688}]})"));
    EXPECT_EQ(engine::Screen::width(), 1242);
    EXPECT_EQ(engine::Screen::height(), 2688);
    EXPECT_TRUE(engine::Screen::fullScreen());
    ASSERT_EQ(display.requests.size(), 1u);
    EXPECT_EQ(display.requests[0], std::make_tuple(1242, 2688, true));
    // Steps run at 60 a second, so 119 of them stay just short of 2 s and the 120th brings the
    // second request.
    scene.Step(119);
    EXPECT_EQ(display.requests.size(), 1u);
    scene.Step();
    EXPECT_EQ(display.requests.size(), 2u) << "asked again after 2 s";
    // The engine holds a plain pointer to a local object, so it is detached while that object
    // still exists.
    engine::Screen::SetDisplay(nullptr);
}

// Obj04 is wired up like the others so that the test can show it stays off.
const char* kTrailer = R"(
    {"name": "Logo", "id": "logo", "components": [{"type": "SpriteRenderer", "sprite": "sprites/A.shape.json"}]},
    {"name": "Obj01", "id": "o1", "active": false},
    {"name": "Obj02", "id": "o2", "active": false},
    {"name": "Obj03", "id": "o3", "active": false},
    {"name": "Obj04", "id": "o4", "active": false},
    {"name": "Trailer", "components": [{"type": "Traler", "_time": 1,
      "_spriteRenderer": {"ref": "logo", "component": "SpriteRenderer"},
      "_sprite01": "sprites/B.shape.json",
      "_obj01": {"ref": "o1"}, "_obj02": {"ref": "o2"}, "_obj03": {"ref": "o3"},
      "_obj04": {"ref": "o4"}}]})";

class TralerTest : public ::testing::Test {
protected:
    // Language 3 is stored first so that a later 0 proves the component wrote it. The load is
    // checked with EXPECT because gtest's ASSERT macros return, which a constructor does not
    // allow.
    TralerTest() {
        scene.content.Write("sprites/A.shape.json", R"({"shape": "Circle"})");
        scene.content.Write("sprites/B.shape.json", R"({"shape": "Rectangle"})");
        engine::PlayerPrefs::SetInt("SystemLanguage", 3);
        EXPECT_TRUE(scene.Load(kTrailer));
    }
    // Obj01 to Obj04 as "1100".
    std::string Shown() {
        std::string shown;
        for (const char* o : {"Obj01", "Obj02", "Obj03", "Obj04"})
            shown += scene.Find(o)->activeSelf() ? '1' : '0';
        return shown;
    }
    // The sprite's name can carry a path, so only the file name is compared.
    std::string LogoSprite() {
        std::string name = scene.Get<engine::SpriteRenderer>("Logo")->sprite()->name();
        return std::filesystem::path(name).filename().string();
    }
    // Runs until `seconds` of game time have passed since the scene loaded.
    void RunTo(float seconds) {
        while (scene.rt.timeData().time + 1e-4 < seconds) scene.Step();
    }
    // The event is only queued by Push; the step that follows lets the component see it, and also
    // moves game time on by one frame.
    void PressKey(const char* key) {
        engine::PlatformEvent e;
        e.kind = engine::PlatformEvent::Kind::KeyDown;
        e.key = key;
        engine::PlatformEvents::Push(e);
        scene.Step();
    }

    testing_support::SmallScene scene{"traler", R"(["S", "Other"])"};
};

// With _time at 1, the events fall at 1 s, 1 + 1.5 = 2.5 s and 2.5 + 2 = 4.5 s. Each is checked
// 0.02 s before and after, which is a little more than one frame.
TEST_F(TralerTest, StagesItsPiecesOnItsTimerInEnglish) {
    scene.Step();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SystemLanguage", -1), 0);
    RunTo(0.98f);
    EXPECT_EQ(Shown(), "0000");
    RunTo(1.02f);
    EXPECT_EQ(Shown(), "1000") << "_time after the start";
    RunTo(2.48f);
    EXPECT_EQ(Shown(), "1000");
    RunTo(2.52f);
    EXPECT_EQ(Shown(), "1100") << "1.5 s later";
    RunTo(4.48f);
    EXPECT_EQ(LogoSprite(), "A.shape.json");
    RunTo(4.52f);
    EXPECT_EQ(Shown(), "1010") << "2 s later the second piece gives way to the third";
    EXPECT_EQ(LogoSprite(), "B.shape.json");
    RunTo(8);
    EXPECT_EQ(Shown(), "1010") << "_obj04 is never staged";
    EXPECT_EQ(scene.log.ErrorCount(), 0);
}

// Keypad2 brings Obj02 back beside Obj03 and hides it again 2 s later: still there after 1.96 s,
// gone after 0.1 s more.
TEST_F(TralerTest, KeypadTwoReplaysTheLastStepsAndKeypadOneStartsOver) {
    RunTo(5);
    ASSERT_EQ(Shown(), "1010");
    PressKey("Keypad2");
    EXPECT_EQ(Shown(), "1110");
    RunTo(scene.rt.timeData().time + 1.96f);
    EXPECT_EQ(Shown(), "1110");
    RunTo(scene.rt.timeData().time + 0.1f);
    EXPECT_EQ(Shown(), "1010");
    engine::PlayerPrefs::SetInt("SystemLanguage", 2);
    PressKey("Keypad1");
    // The load is still pending here, so the language was reset by the key press itself and not by
    // the reloaded scene.
    EXPECT_EQ(scene.rt.pendingSceneLoad(), "S") << "build index 0";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SystemLanguage", -1), 0);
}

}  // namespace
