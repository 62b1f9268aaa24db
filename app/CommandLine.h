// The dunmere command line: parses the options and runs the game in a window
// or a scenario headless.
#pragma once

#include <string>

namespace Quillon::Dunmere::App {

struct AppOptions;

int Main(int argc, char** argv);
// Fills `options` from the arguments; the message for the first bad one, "help"
// for --help, or empty when all are good.
std::string ParseCommandLine(int argc, char** argv, AppOptions& options);

}  // namespace Quillon::Dunmere::App
