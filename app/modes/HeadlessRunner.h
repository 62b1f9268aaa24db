// Runs a scenario without a window at a fixed frame rate and writes the
// JSON report: frames, time, final scene, stored preferences, log, usage
// events and the watched objects.
#pragma once

#include <string>

#include "app/AppOptions.h"

namespace Quillon::Dunmere::App {

int RunHeadless(const AppOptions& options);

// Renders the current frame to a PNG; set by the renderer when it is linked.
using ScreenshotWriter = bool (*)(const std::string& path);
void SetScreenshotWriter(ScreenshotWriter writer);
ScreenshotWriter GetScreenshotWriter();

}  // namespace Quillon::Dunmere::App
