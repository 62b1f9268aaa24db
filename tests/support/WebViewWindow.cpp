/*
 * Opens the real game window on a virtual display and lets a test step it frame by frame. SetUp
 * builds display, runtime, project, presentation and window in that order, since each later step
 * uses what came before, and TearDown starts from the window. Waiting is counted in frames, so a
 * page that never answers ends in a false result and not a hang.
 */
#include "support/WebViewWindow.h"

#include <SDL.h>

#include "engine/data/ContentCache.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/Presentation.h"
#include "engine/services/WebFolders.h"
#include "engine/services/WebModule.h"
#include "engine/services/WebViewProvider.h"
#include "support/TestContent.h"
#include "support/XvfbDisplay.h"

namespace testing_support {

namespace {
constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrameMilliseconds = 16;
}  // namespace

WebViewWindow::WebViewWindow() : _data(FreshDir("web-view-window")) {}

void WebViewWindow::SetUp() {
#if !DUNMERE_WEBVIEW
    // The skip returns from SetUp, so nothing below it runs.
    GTEST_SKIP() << "This build has no web view (DUNMERE_WEBVIEW is off: libwebkit2gtk-4.1-dev "
                    "was not found); the real web view is not tested";
#endif
    engine::Debug::SetConsoleEcho(false);
    std::string why;
    ASSERT_TRUE(XvfbDisplay::Ensure(why)) << why;
    rt = std::make_unique<engine::Runtime>();
    auto& project = engine::ContentCache::Of(*rt);
    project.AddResourceFolder(std::string(DUNMERE_GENERATED_DIR) + "/resources");
    ASSERT_TRUE(project.LoadProject().empty());
    engine::InstallPresentation(*rt);
    engine::GameWindow::Settings settings;
    settings.screenWidth = 1080;
    settings.screenHeight = 1920;
    ASSERT_TRUE(engine::GameWindow::Open(settings));
    ASSERT_NE(engine::WebViewProvider::Current(), nullptr);
    engine::WebFolders::SetDataFolder(_data.string());
    engine::WebFolders::ForgetCopiedPages();
}

void WebViewWindow::TearDown() {
    // gtest calls this even when SetUp stopped early, so `rt` may still be null, which reset
    // accepts. The window closes while the runtime it presents still exists.
    engine::GameWindow::Close();
    rt.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // These settings are static and outlast the fixture; this test's folder must not stay set for
    // the next one.
    engine::WebFolders::SetDataFolder("");
    engine::WebFolders::ForgetCopiedPages();
}

// Checks before each frame, so a condition already true costs none, and once more after the last.
// The default 900 frames are 15 seconds of game time.
bool WebViewWindow::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        RunFrames(1);
        engine::WebModule::WaitForEvents(kFrameMilliseconds);
    }
    return done();
}

void WebViewWindow::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Pumped first, so window events are queued before the frame that should see them.
        engine::GameWindow::PumpEvents();
        rt->Frame(kDt);
    }
}

void WebViewWindow::PressKey(const char* key) {
    engine::PlatformEvents::Push({engine::PlatformEvent::Kind::KeyDown, {}, 0, key});
    RunFrames(1);
    // Stays queued until the caller runs another frame; a test that needs the release must do so.
    engine::PlatformEvents::Push({engine::PlatformEvent::Kind::KeyUp, {}, 0, key});
}

// Matches a whole line, not a part of one.
bool WebViewWindow::Logged(const std::string& text) const {
    for (const engine::LogLine& line : log.lines())
        if (line.text == text) return true;
    return false;
}

std::string WebViewWindow::LogText() const {
    std::string text;
    // Errors are marked "E ", any other level "I ".
    for (const engine::LogLine& line : log.lines())
        text += (line.level == engine::LogLevel::Error ? "E " : "I ") + line.text + "\n";
    return text;
}

std::string WebViewWindow::PageUrl(const std::string& name) const {
    return "file://" + (_data / name).string();
}

}  // namespace testing_support
