// Options of the dunmere command line, shared by the window and headless modes.
#pragma once

#include <optional>
#include <string>

#include "engine/services/Device.h"

namespace Quillon::Dunmere::App {

struct AppOptions {
    bool headless = false;
    std::string scenarioPath;
    std::string reportPath;
    std::string scene;    // empty: build index 0
    int screenWidth = 0;  // 0: the default for the mode
    int screenHeight = 0;
    std::optional<engine::SafeAreaInsets> safeArea;  // the screen's edges the device keeps
    std::string device;
    std::string prefsPath;  // empty: the user's data folder
    std::optional<unsigned> seed;
    std::optional<double> seconds;
    std::optional<int> fps;
    std::string screenshotPath;
    std::string contentRoot;
    bool checkContent = false;
    std::string solveScene;        // set: search that level for its best run
    bool solveWorker = false;      // a solver's worker process, fed trials on standard input
    int jobs = 0;                  // solver workers; 0: one per core
    std::string levelCardsFolder;  // set: render the level cards there and stop
    std::string replayPath;        // set: play this replay (or stored scenario) file
    std::string saveReplayPath;    // set: write the run's last finished attempt there at the end
};

// Writes the last attempt that ended as a replay file at `path`; 1 with an error line
// when there is none or it cannot be written, 0 otherwise (and when no path is given).
int SaveLastReplay(const std::string& path);

// The window mode (engine/render brings it); returns the process exit code.
int RunWindowed(const AppOptions& options);

}  // namespace Quillon::Dunmere::App
