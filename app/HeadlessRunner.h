// Runs a scenario without a window at a fixed frame rate and writes the
// JSON report: frames, time, final scene, stored preferences, log, usage
// events and the watched objects.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "app/Scenario.h"

namespace Quillon::Dunmere::App {

int RunHeadless(const AppOptions& options);
// Plays a replay file (or a scenario given as one) to its end and reports whether it
// ended as recorded: status 3 when it did not, 2 for a file that does not read.
int RunReplayHeadless(const AppOptions& options);

// The session a scenario plays in: its device, screen and seed, its stored
// preferences laid in, its start scene loaded. Null, or `error` set, when it
// cannot start.
std::unique_ptr<GameSession> StartScenario(const AppOptions& options, const Scenario& scenario,
                                           std::string& error);
// Runs the scenario's frames with its input, showing `afterFrame` the runtime
// after each (tests look at the world there); the number of frames run.
using FrameObserver = std::function<void(engine::Runtime&)>;
long PlayFrames(engine::Runtime& rt, Scenario& scenario, const FrameObserver& afterFrame = {});

// Renders the current frame to a PNG; set by the renderer when it is linked.
using ScreenshotWriter = bool (*)(const std::string& path);
void SetScreenshotWriter(ScreenshotWriter writer);
ScreenshotWriter GetScreenshotWriter();

}  // namespace Quillon::Dunmere::App
