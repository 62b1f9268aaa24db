// A stored run (a scenario file of timed input from its start scene) as a replay, so
// the solver's and the proven runs open in a window like any exported one.
#pragma once

#include <optional>
#include <string>

#include "app/modes/Scenario.h"
#include "engine/input/ReplayFile.h"

namespace Quillon::Dunmere::App {

// Null, with `error` saying why, for a scenario that times input from later scenes.
std::optional<engine::Replay> ReplayOfScenario(const Scenario& scenario, std::string& error);
// A replay file, or a scenario file taken as one; `error` names what did not read.
std::optional<engine::Replay> LoadAnyReplay(const std::string& path, std::string& error);

// Plays each file dropped on the window since the last call as --replay would, from
// whatever the game shows, leaving it for the main menu; a file that does not read as a
// replay is said in the log and changes nothing. The number of replays started.
int OpenDroppedReplays();

}  // namespace Quillon::Dunmere::App
