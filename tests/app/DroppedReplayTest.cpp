// A file dropped on the window: a replay (or a stored run) plays from the main menu as
// --replay would and leaving it comes back there; a file that is no replay is said once
// and the menu stays as it was; a second drop while one plays waits for the player.
#include <gtest/gtest.h>

#include <string>

#include "app/modes/ScenarioReplay.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentCache.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/Presentation.h"
#include "engine/services/Device.h"
#include "game/replay/ReplayWatch.h"
#include "support/ScopedPrefs.h"
#include "support/TestContent.h"
#include "support/UiScene.h"

using namespace Quillon::Dunmere;

namespace {

// The length of one frame at 60 frames a second, passed to every RunFrames call so that the tests
// do not depend on real time.
constexpr float kDt = 1.0f / 60.0f;
const std::string kScenarios = std::string(DUNMERE_TEST_DATA) + "/../scenarios";

// Starts each test in a running main menu, with a log that counts errors from before the runtime
// exists.
class DroppedReplay : public ::testing::Test {
protected:
    DroppedReplay() {
        // Makes rt the current runtime for the rest of the constructor; the scope ends with it.
        engine::Runtime::CurrentScope scope(rt);
        engine::Screen::SetResolution(1080, 1920);
        engine::Debug::SetConsoleEcho(false);
        // Events and dropped files are reached through static calls, not through rt, so they can
        // outlast a test. They are emptied here and again in the destructor to keep one test's
        // leftovers out of the next.
        engine::PlatformEvents::Clear();
        engine::GameWindow::TakeDroppedFiles();
        engine::ContentCache::Of(rt).AddResourceFolder(std::string(DUNMERE_GENERATED_DIR) +
                                                       "/resources");
        engine::InstallPresentation(rt);
        EXPECT_TRUE(rt.LoadSceneNow("MainMenu"));
        rt.RunFrames(2, kDt);
    }
    ~DroppedReplay() override {
        engine::GameWindow::TakeDroppedFiles();
        engine::PlatformEvents::Clear();
    }

    // Members are built in this order and destroyed in reverse, so the prefs and the log capture
    // are in place before the runtime starts and outlive it.
    testing_support::ScopedPrefs prefs;
    engine::LogCapture log;
    engine::Runtime rt{{.contentRoot = DUNMERE_CONTENT_DIR}};
};

TEST_F(DroppedReplay, AStoredRunDroppedPlaysAndLeavingItComesBackToTheMenu) {
    engine::GameWindow::DropFile(kScenarios + "/levels/L01S01.json");
    // Dropping a file only queues it; this call takes it up and returns how many replays it
    // opened. The level is the active scene once the following frames have run.
    EXPECT_EQ(App::OpenDroppedReplays(), 1);
    rt.RunFrames(2, kDt);
    EXPECT_EQ(rt.activeScene().name(), "L01S01");
    EXPECT_TRUE(ReplayWatch::Watching());
    // Escape leaves a replay.
    engine::PlatformEvents::Push({engine::PlatformEvent::Kind::KeyDown, {}, 0, "Escape"});
    // A frame runs between key down and key up, so the press is seen before it is released. The
    // frames after that give the menu time to load.
    rt.RunFrames(1, kDt);
    engine::PlatformEvents::Push({engine::PlatformEvent::Kind::KeyUp, {}, 0, "Escape"});
    rt.RunFrames(3, kDt);
    EXPECT_FALSE(ReplayWatch::Watching());
    EXPECT_EQ(rt.activeScene().name(), "MainMenu");
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(DroppedReplay, AFileThatIsNoReplayIsSaidOnceAndTheMenuStays) {
    const auto dir = testing_support::FreshDir("dropped");
    testing_support::WriteText(dir / "notes.txt", "shopping list");
    engine::GameWindow::DropFile((dir / "notes.txt").string());
    engine::GameWindow::DropFile((dir / "missing.dunmere-replay").string());
    EXPECT_EQ(App::OpenDroppedReplays(), 0);
    rt.RunFrames(2, kDt);
    EXPECT_EQ(rt.activeScene().name(), "MainMenu");
    EXPECT_FALSE(ReplayWatch::Watching());
    // One error for each file: the first exists but holds no replay, the second does not exist.
    // Both must be told with the same opening words.
    EXPECT_EQ(log.ErrorCount(), 2);
    for (const auto& line : log.lines()) {
        if (line.level != engine::LogLevel::Error) continue;
        EXPECT_NE(line.text.find("The file dropped on the window is no replay: "),
                  std::string::npos)
            << line.text;
    }
}

TEST_F(DroppedReplay, ASecondDropWhileOnePlaysWaitsForThePlayer) {
    engine::GameWindow::DropFile(kScenarios + "/levels/L01S01.json");
    engine::GameWindow::DropFile(kScenarios + "/levels/L01S02.json");
    // The first file dropped is the one that plays, so the result is 1 for two files. The second
    // must not be logged as an error either.
    EXPECT_EQ(App::OpenDroppedReplays(), 1);
    rt.RunFrames(2, kDt);
    EXPECT_EQ(rt.activeScene().name(), "L01S01");
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
