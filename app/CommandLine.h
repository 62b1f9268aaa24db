// The dunmere command line: parses the options and runs the game in a window
// or a scenario headless.
#pragma once

namespace dunmere::app {
int Main(int argc, char** argv);
}
