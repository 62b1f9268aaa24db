// The game in a web page: the same session as the desktop window, with the
// frame loop on the browser's animation frames and the page's canvas,
// saves, vibration and links.
#pragma once

#include "app/AppOptions.h"

namespace Quillon::Dunmere::App {

// Starts the frame loop and returns; the page keeps the game running.
int RunInBrowser(const AppOptions& options);

}  // namespace Quillon::Dunmere::App
