// dunmere --solve: searches press scripts in the headless game, in worker
// processes on every core, for the run that finishes a level with its best
// score, and writes that run as a scenario that expects the rank it earned.
#pragma once

#include "app/AppOptions.h"

namespace Quillon::Dunmere::App {

int RunSolver(const AppOptions& options);

}  // namespace Quillon::Dunmere::App
