// Runs a scenario without a window at a fixed frame rate and writes the
// JSON report: frames, time, final scene, stored preferences, log, usage
// events and the watched objects.
#pragma once

#include <string>

#include "app/AppOptions.h"

namespace Quillon::Dunmere::App {

int RunHeadless(const AppOptions& options);
// Plays a replay file (or a scenario given as one) to its end and reports whether it
// ended as recorded: status 3 when it did not, 2 for a file that does not read.
int RunReplayHeadless(const AppOptions& options);

// Renders the current frame to a PNG; set by the renderer when it is linked.
using ScreenshotWriter = bool (*)(const std::string& path);
void SetScreenshotWriter(ScreenshotWriter writer);
ScreenshotWriter GetScreenshotWriter();

}  // namespace Quillon::Dunmere::App
