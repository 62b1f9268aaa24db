// A scenario's input in the order it is due: entries timed from the run's start at
// once, those timed from a scene once that scene starts. Headless runs and a window
// playing a scenario push it by the game's own unscaled time.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "engine/input/PlatformEvents.h"

namespace Quillon::Dunmere::App {

class InputTimeline {
public:
    explicit InputTimeline(std::vector<ScenarioInput> input) {
        for (ScenarioInput& in : input)
            (in.scene.empty() ? _due : _waiting).push_back(std::move(in));
    }
    void SceneStarted(const std::string& scene, double now) {
        const int visit = ++_visits[scene];
        for (auto it = _waiting.begin(); it != _waiting.end();) {
            if (it->scene != scene || it->visit != visit) {
                ++it;
                continue;
            }
            ScenarioInput in = std::move(*it);
            it = _waiting.erase(it);
            in.at += now;
            auto at = std::upper_bound(_due.begin() + static_cast<long>(_next), _due.end(), in.at,
                                       [](double t, const ScenarioInput& e) { return t < e.at; });
            _due.insert(at, std::move(in));
        }
    }
    void PushDue(double now) {
        while (_next < _due.size() && _due[_next].at <= now + 1e-9)
            engine::PlatformEvents::Push(_due[_next++].event);
    }

private:
    std::vector<ScenarioInput> _due;  // by time
    size_t _next = 0;
    std::vector<ScenarioInput> _waiting;
    std::map<std::string, int> _visits;
};

}  // namespace Quillon::Dunmere::App
