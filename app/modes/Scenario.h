// A scripted headless run: start scene, screen, device, seed, stored
// preferences, timed input, and what to report at the end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/PlatformEvents.h"
#include "engine/services/Device.h"

namespace Quillon::Dunmere::App {

struct ScenarioInput {
    double at = 0;
    // With a scene, `at` counts from the first frame of that scene's `visit`-th
    // time as the active scene (the start scene's first is the run's start).
    std::string scene;
    int visit = 1;
    engine::PlatformEvent event;
};

struct Scenario {
    std::string scene;
    int screenWidth = 0, screenHeight = 0;
    std::optional<engine::SafeAreaInsets> safeArea;  // [top, right, bottom, left] pixels
    std::string device;
    std::optional<unsigned> seed;
    int fps = 60;
    double seconds = 1;
    std::vector<std::pair<std::string, std::variant<int, std::string>>> prefs;
    std::vector<ScenarioInput> input;  // sorted by scene, visit and time, stable
    std::string untilScene;
    // Stops in the frame that asks for this scene, before it loads.
    std::string untilRequested;
    std::vector<std::string> watch;
    // The rank the run must earn in its start scene's level ("S" to "D"); empty: none.
    std::string expectRank;
};

// A level rank's name ("S", "A", ... "None") from its stored value, and back (-1: no such rank).
std::string RankName(int rank);
int RankByName(const std::string& name);

// Parses a scenario file; on failure returns nothing and sets `error` to
// lines naming the file and the JSON path (or line and column) of each problem.
std::optional<Scenario> LoadScenario(const std::string& path, std::string& error);
// The same for scenario text, with `name` for the file in messages; replays are
// found in `folder`.
std::optional<Scenario> ParseScenario(std::string_view text, const std::string& name,
                                      const std::string& folder, std::string& error);

}  // namespace Quillon::Dunmere::App
