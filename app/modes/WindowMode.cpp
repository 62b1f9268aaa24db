#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>

#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "app/modes/BrowserMode.h"
#include "app/modes/InputTimeline.h"
#include "app/modes/ScenarioReplay.h"
#include "app/modes/WindowPlacement.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputModule.h"
#include "engine/input/PlatformEvents.h"
#include "engine/input/ReplayDeck.h"
#include "engine/input/ReplayFile.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/RenderModule.h"
#include "engine/services/Application.h"
#include "game/replay/ReplayWatch.h"

namespace Quillon::Dunmere::App {

namespace {

using Clock = std::chrono::steady_clock;

// Taken while the program starts, before main(), so the first-frame time covers
// loading the content and opening the window.
const Clock::time_point kStarted = Clock::now();

double MillisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// A frame on time is played as exactly one frame of the target rate, the clock's small
// jitter carried over to the next, so a steady window plays (and records) one frame time
// throughout; a late frame still counts for what it took.
class SteadyStep {
public:
    float Next(double measured, double frameTime) {
        _carry += measured - frameTime;
        if (std::abs(_carry) < frameTime * 0.25) return static_cast<float>(frameTime);
        const double step = frameTime + _carry;
        _carry = 0;
        return static_cast<float>(step);
    }

private:
    double _carry = 0;
};

// Runs the frames of one shown frame: one, or what a playing replay asks for (two at
// double speed, none while paused, when the player's input only works its controls).
void RunTick(engine::Runtime& rt, float step) {
    const int frames = engine::ReplayDeck::FramesPerTick();
    if (frames == 0) engine::ReplayDeck::HandleLiveInput(engine::PlatformEvents::TakeAll());
    for (int i = 0; i < frames; ++i) rt.Frame(step);
}

bool OpenWindow(const AppOptions& options) {
    engine::GameWindow::Settings settings;
    settings.iconPath = ContentRootFor(options) + "/sprites/Emblem.png";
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
void RunLoop(const AppOptions& options, engine::Runtime& rt, InputTimeline* scripted) {
    const double limit = options.seconds.value_or(-1.0);
    // When presenting waits for the display's refresh, sleeping out the whole
    // frame as well now and then overshoots a refresh and drops a frame; the
    // last stretch is left to that wait, which then sets the pace.
    const auto early =
        engine::GameWindow::presentWaitsForDisplay()
            ? std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(2))
            : Clock::duration::zero();
    double played = 0;
    long frames = 0;
    bool timeUp = false;
    const auto loopStarted = Clock::now();
    auto last = loopStarted, due = loopStarted;
    auto& input = rt.GetOrAddModule<engine::InputModule>();
    SteadyStep steady;
    while (engine::GameWindow::PumpEvents() && !input.quitRequested()) {
        // --fps wins; otherwise the game's own target rate, which a scene may change.
        const int fps = options.fps.value_or(engine::Application::effectiveFrameRate());
        const auto frameTime = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / std::clamp(fps, 1, 240)));
        // Frames are due on a fixed grid, so the sleep's own lateness does not
        // add up into a slower rate; after a stall the grid starts again from now.
        due += frameTime;
        auto now = Clock::now();
        if (now < due - early)
            std::this_thread::sleep_until(due - early);
        else if (now - due > frameTime)
            due = now;
        now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // A long stall (a dragged window) counts as one slow frame, not a leap;
        // the time limit counts the game's own time, so a stall does not cut it short.
        double step = steady.Next(std::min(dt, 0.1), 1.0 / std::clamp(fps, 1, 240));
        bool lastFrame = limit >= 0 && played + step >= limit;
        if (lastFrame && !options.screenshotPath.empty())
            engine::RenderModule::Get().RequestScreenshot(options.screenshotPath);
        // A scripted input is due by the game's own time, whatever the frames took.
        const std::string before = rt.activeScene().name();
        if (scripted) scripted->PushDue(played);
        RunTick(rt, static_cast<float>(step));
        if (scripted && rt.activeScene().name() != before)
            scripted->SceneStarted(rt.activeScene().name(), played);
        if (++frames == 1)
            engine::Debug::Log(fmt::format("First frame shown {:.1f} ms after start",
                                           MillisecondsSince(kStarted)));
        played += step;
        if (lastFrame) {
            timeUp = true;
            break;
        }
    }
    // The window benchmark divides the process's CPU time by this count.
    engine::Debug::Log(fmt::format("Window run: {} frames in {:.2f} s", frames,
                                   MillisecondsSince(loopStarted) / 1000.0));
    if (!timeUp && !options.screenshotPath.empty())
        engine::RenderModule::SaveScreenshot(options.screenshotPath);
}

}  // namespace

int RunWindowed(const AppOptions& options) {
#ifdef __EMSCRIPTEN__
    // A page runs frames when the browser asks for them, never in a loop of its own.
    return RunInBrowser(options);
#endif
    auto session = GameSession::Create(options, /*inMemoryPrefsByDefault=*/false);
    if (!session) return 1;
    if (!OpenWindow(options)) {
        std::fprintf(stderr, "dunmere: no window could be opened; --headless runs without one\n");
        return 1;
    }
    // A screen size asked for on the command line shapes the window instead.
    if (options.screenWidth <= 0 || options.screenHeight <= 0) RestoreWindowPlacement();
    engine::AudioModule::Get().OpenDevice();
    std::optional<InputTimeline> scripted;
    std::string start = options.scene;
    if (!options.scenarioPath.empty()) {
        std::string error;
        auto scenario = LoadScenario(options.scenarioPath, error);
        if (!scenario) {
            std::fprintf(stderr, "dunmere: %s\n", error.c_str());
            engine::GameWindow::Close();
            return 2;
        }
        if (start.empty()) start = scenario->scene;
        scripted.emplace(std::move(scenario->input));
    }
    if (!options.replayPath.empty()) {
        std::string error;
        auto replay = LoadAnyReplay(options.replayPath, error);
        if (!replay) {
            std::fprintf(stderr, "dunmere: %s\n", error.c_str());
            engine::GameWindow::Close();
            return 2;
        }
        // The first frame loads the replay's level; leaving it opens the main menu.
        ReplayWatch::Watch(std::move(*replay), "MainMenu");
    } else if (!session->LoadStartScene(start)) {
        std::fprintf(stderr, "dunmere: the start scene could not be loaded\n");
        engine::GameWindow::Close();
        return 1;
    }
    // Cheap enough to keep on, so F3's panel has a second of frames the moment it shows.
    session->Runtime().profile().SetEnabled(true);
    if (scripted) scripted->SceneStarted(session->Runtime().activeScene().name(), 0);
    RunLoop(options, session->Runtime(), scripted ? &*scripted : nullptr);
    const int saved = SaveLastReplay(options.saveReplayPath);
    StoreWindowPlacement();
    engine::GameWindow::Close();
    return saved;
}

}  // namespace Quillon::Dunmere::App
