#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "engine/audio/AudioModule.h"
#include "engine/input/InputModule.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderModule.h"

namespace dunmere::app {

namespace {

bool OpenWindow(const AppOptions& options) {
    engine::GameWindow::Settings settings;
    settings.screenWidth = options.screenWidth;
    settings.screenHeight = options.screenHeight;
    if (options.screenWidth > 0 && options.screenHeight > 0) {
        // A chosen screen size is shown at the default window height, in its own shape.
        settings.width = std::max(90, options.screenWidth * settings.height / options.screenHeight);
    }
    return engine::GameWindow::Open(settings);
}

// Runs frames at the target rate until the window closes or the time is up;
// the last frame is saved as the screenshot when one is asked for.
void RunLoop(const AppOptions& options, engine::Runtime& rt) {
    using Clock = std::chrono::steady_clock;
    const double frameSeconds = 1.0 / std::clamp(options.fps.value_or(60), 1, 240);
    const double limit = options.seconds.value_or(-1.0);
    double played = 0;
    auto last = Clock::now();
    auto& input = rt.GetOrAddModule<engine::InputModule>();
    while (engine::GameWindow::PumpEvents() && !input.QuitRequested()) {
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        if (dt < frameSeconds) {
            std::this_thread::sleep_for(std::chrono::duration<double>(frameSeconds - dt));
            now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
        }
        last = now;
        bool lastFrame = limit >= 0 && played + dt >= limit;
        if (lastFrame && !options.screenshotPath.empty())
            engine::RenderModule::Get().RequestScreenshot(options.screenshotPath);
        // A long stall (a dragged window) counts as one slow frame, not a leap.
        rt.Frame(static_cast<float>(std::min(dt, 0.1)));
        played += dt;
        if (lastFrame) return;
    }
    if (!options.screenshotPath.empty())
        engine::RenderModule::SaveScreenshot(options.screenshotPath);
}

}  // namespace

int RunWindowed(const AppOptions& options) {
    auto session = GameSession::Create(options, /*inMemoryPrefsByDefault=*/false);
    if (!session) return 1;
    if (!OpenWindow(options)) return 1;
    engine::AudioModule::Get().OpenDevice();
    if (!session->LoadStartScene(options.scene)) {
        std::fprintf(stderr, "dunmere: the start scene could not be loaded\n");
        engine::GameWindow::Close();
        return 1;
    }
    RunLoop(options, session->Runtime());
    engine::GameWindow::Close();
    return 0;
}

}  // namespace dunmere::app
