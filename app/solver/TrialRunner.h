// One trial of a level for the solver: a fresh game session plays a press
// script headless, as a scenario run would, and notes where the player went
// with the finger up, what it took on the way and how the attempt ended.
#pragma once

#include <compare>
#include <string>
#include <utility>
#include <vector>

#include "app/AppOptions.h"
#include "app/solver/PressScript.h"

namespace Quillon::Dunmere::App {

// A coarse place in a run: what has been won and lost so far, the unit square
// the player stands in, and which way it faces and runs. Two runs in the same
// cell are taken to have the same future.
struct SearchCell {
    int orbs = 0;
    int deaths = 0;
    int x = 0, y = 0;
    // The surface quarter (0 floor, 1 right wall, 2 ceiling, 3 left wall), then
    // + 4 when running reversed and + 8 in the air.
    int heading = 0;
    auto operator<=>(const SearchCell&) const = default;
};

struct TrialOutcome {
    // Each cell the first time the run stood in it with the finger up, and that frame.
    std::vector<std::pair<SearchCell, int>> visits;
    bool completed = false;
    bool failed = false;
    int score = 0;       // at the end, with the life bonus once completed
    int rank = 0;        // LevelRank's value once completed, else 0
    int goalFrame = -1;  // the frame the goal was touched
    int frames = 0;      // frames played
    int orbTotal = 0;    // orbs in the stage and lives at the start, once the player came
    int lives = 0;
};

class TrialRunner {
public:
    // `options` name the scene and the content, seed, screen, device and fps to play with.
    explicit TrialRunner(AppOptions options);

    // Plays `script` from the scene's start for at most `frames` frames, stopping
    // early once the attempt has ended.
    TrialOutcome Play(const PressScript& script, int frames) const;
    int fps() const { return _fps; }

private:
    AppOptions _options;
    int _fps = 60;
};

// One line each way between the solver and its workers.
std::string TrialRequestLine(int id, const PressScript& script, int frames);
bool ReadTrialRequest(const std::string& line, int& id, PressScript& script, int& frames);
std::string TrialOutcomeLine(int id, const TrialOutcome& outcome);
bool ReadTrialOutcome(const std::string& line, int& id, TrialOutcome& outcome);

// The dunmere --solve-worker loop: trials asked for on standard input, one
// JSON line each, answered one line each on standard output.
int RunSolverWorker(const AppOptions& options);

}  // namespace Quillon::Dunmere::App
