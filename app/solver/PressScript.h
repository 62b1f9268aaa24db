// The input a solver tries: presses of the one finger at one spot, each held
// from one frame to a later one. It is what a scenario's pointer input says,
// counted in frames so that runs replay exactly.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Quillon::Dunmere::App {

struct Press {
    int down = 0;  // the frame whose input step sees the finger come down
    int up = 1;    // the frame whose input step sees it lift; later than `down`
};

struct PressScript {
    std::vector<Press> presses;  // in time order, none overlapping

    // The presses that have ended by the end of `frame`: a run given these
    // alone is the same run up to that frame.
    PressScript Before(int frame) const;
    // The frame after which the last press has ended (0 without presses).
    int End() const { return presses.empty() ? 0 : presses.back().up; }
};

// Where the finger goes down: the middle of the lower screen, away from the
// pause button, as a person plays.
constexpr int kPressX = 540, kPressY = 800;

// The scenario file's "input" list for `script` at `fps` frames per second.
nlohmann::ordered_json ScenarioInputOf(const PressScript& script, int fps);

}  // namespace Quillon::Dunmere::App
