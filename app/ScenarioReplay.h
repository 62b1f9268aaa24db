// A stored run (a scenario file of timed input from its start scene) as a replay, so
// the solver's and the proven runs open in a window like any exported one.
#pragma once

#include <optional>
#include <string>

#include "app/Scenario.h"
#include "engine/input/ReplayFile.h"

namespace Quillon::Dunmere::App {

// Null, with `error` saying why, for a scenario that times input from later scenes.
std::optional<engine::Replay> ReplayOfScenario(const Scenario& scenario, std::string& error);
// A replay file, or a scenario file taken as one; `error` names what did not read.
std::optional<engine::Replay> LoadAnyReplay(const std::string& path, std::string& error);

}  // namespace Quillon::Dunmere::App
