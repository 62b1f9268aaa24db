/*
 * Turns stored runs into engine replays and starts those dropped on the window. LoadAnyReplay
 * parses replay text directly and loads other text as a scenario, which ReplayOfScenario then
 * counts out into frames. OpenDroppedReplays sends each path it may open through the same loader
 * and hands the result to ReplayWatch.
 */
#include "app/modes/ScenarioReplay.h"

#include <cmath>

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"
#include "engine/data/JsonLimits.h"
#include "engine/platform/GameWindow.h"
#include "engine/services/RandomState.h"
#include "game/replay/ReplayWatch.h"
#include "game/replay/RunFingerprint.h"

namespace Quillon::Dunmere::App {

std::optional<engine::Replay> ReplayOfScenario(const Scenario& s, std::string& error) {
    if (s.scene.empty()) {
        error = "a stored run names the level it plays (\"scene\")";
        return std::nullopt;
    }
    engine::Replay r;
    r.scene = s.scene;
    r.contentVersion = LevelContentVersion(s.scene);
    r.screenWidth = s.screenWidth > 0 ? s.screenWidth : 1080;
    r.screenHeight = s.screenHeight > 0 ? s.screenHeight : 1920;
    r.random = engine::RandomState(s.seed.value_or(0)).Words();
    // A headless run loads its scene before its first frame, which counts one.
    r.clock.frameCount = 1;
    // At 60 fps, 1.5 seconds give 90 frames; a run that rounds to none still gets one, so
    // `attemptEnd` below is at least 0.
    const int frames = static_cast<int>(std::lround(s.seconds * s.fps));
    r.tape.frameTimes.assign(static_cast<size_t>(std::max(frames, 1)), 1.0f / s.fps);
    for (const ScenarioInput& in : s.input) {
        if (!in.scene.empty() && !(in.scene == s.scene && in.visit == 1)) {
            error = "input timed from the scene " + in.scene + " plays only as a scenario";
            return std::nullopt;
        }
        // The input step of frame f takes what is due by f / fps, as a headless run does.
        const int frame = static_cast<int>(std::ceil(in.at * s.fps - 1e-6));
        if (frame >= r.tape.Frames()) break;
        r.tape.events.push_back({frame, in.event});
    }
    r.attemptEnd = r.tape.Frames() - 1;
    return r;
}

std::optional<engine::Replay> LoadAnyReplay(const std::string& path, std::string& error) {
    std::vector<char> bytes;
    if (!engine::ReadFileBytes(path, bytes, engine::JsonLimits{}.maxBytes, &error)) {
        error = path + ": cannot read the replay: " + error;
        return std::nullopt;
    }
    const std::string_view text(bytes.data(), bytes.size());
    if (engine::IsReplayText(text)) return engine::ParseReplay(text, path, error);
    auto scenario = LoadScenario(path, error);
    if (!scenario) return std::nullopt;
    auto replay = ReplayOfScenario(*scenario, error);
    // LoadScenario names the file in its own errors; ReplayOfScenario is not given the path, so it
    // is added here.
    if (!replay) error = path + ": " + error;
    return replay;
}

int OpenDroppedReplays() {
    int started = 0;
    for (const std::string& path : engine::GameWindow::TakeDroppedFiles()) {
        // A file that does not read leaves `started` alone: of one bad and two good files dropped
        // together, the first good one opens and the other is only logged.
        if (ReplayWatch::Watching() || started > 0) {
            engine::Debug::Log("A replay is playing; leave it to open " +
                               engine::PrintablePath(path));
            continue;
        }
        std::string error;
        auto replay = LoadAnyReplay(path, error);
        if (!replay) {
            engine::Debug::LogError("The file dropped on the window is no replay: " + error);
            continue;
        }
        engine::Debug::Log("Opening the replay dropped on the window: " +
                           engine::PrintablePath(path));
        ReplayWatch::Watch(std::move(*replay), "MainMenu");
        ++started;
    }
    return started;
}

}  // namespace Quillon::Dunmere::App
