// The dunmere command line: parses the options and runs the game in a window
// or a scenario headless.
#pragma once

namespace Quillon::Dunmere::App {
int Main(int argc, char** argv);
}
