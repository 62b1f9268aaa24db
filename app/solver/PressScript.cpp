#include "app/solver/PressScript.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace Quillon::Dunmere::App {

PressScript PressScript::Before(int frame) const {
    PressScript kept;
    for (const Press& p : presses)
        if (p.up <= frame) kept.presses.push_back(p);
    return kept;
}

nlohmann::ordered_json ScenarioInputOf(const PressScript& script, int fps) {
    // A frame's input step takes what is due by frame / fps: a time to the
    // millisecond, never later than that and long after the frame before.
    auto at = [fps](int frame) {
        const double exact = static_cast<double>(frame) / fps;
        long ms = std::lround(exact * 1000.0);
        if (static_cast<double>(ms) / 1000.0 > exact + 1e-9) --ms;
        return static_cast<double>(ms) / 1000.0;
    };
    nlohmann::ordered_json input = nlohmann::ordered_json::array();
    for (const Press& p : script.presses) {
        input.push_back({{"at", at(p.down)}, {"down", {kPressX, kPressY}}});
        input.push_back({{"at", at(p.up)}, {"up", true}});
    }
    return input;
}

}  // namespace Quillon::Dunmere::App
