#include "app/solver/SearchArchive.h"

#include <algorithm>
#include <cmath>

namespace Quillon::Dunmere::App {

namespace {

// A cell's standing: orbs won raise it, each death costs more than an orb is
// worth, since the life bonus outweighs an orb.
double Standing(const SearchCell& c) {
    return c.orbs * 10.0 - c.deaths * 40.0;
}
// How fast interest falls with standing below the best, and with the times chosen.
constexpr double kStandingScale = 6.0;
// Weights are rebuilt after this many picks even when nothing new came in.
constexpr int kPicksPerReweigh = 32;

}  // namespace

SearchArchive::SearchArchive(unsigned seed, int longestRun)
    : _random(seed), _longestRun(longestRun) {
    _entries.push_back(Entry{SearchCell{0, 0, 0, 0, -1}, {}, 0, 0});
}

int SearchArchive::Add(const PressScript& played, const TrialOutcome& outcome) {
    int added = 0;
    for (const auto& [cell, frame] : outcome.visits) {
        auto it = _index.find(cell);
        if (it == _index.end()) {
            _index.emplace(cell, _entries.size());
            _entries.push_back(Entry{cell, played.Before(frame), frame, 0});
            ++added;
        } else if (Entry& known = _entries[it->second]; frame < known.frame) {
            known.script = played.Before(frame);
            known.frame = frame;
        }
    }
    if (added) _cumulative.clear();
    return added;
}

const PressScript* SearchArchive::RunTo(const SearchCell& cell) const {
    auto it = _index.find(cell);
    return it == _index.end() ? nullptr : &_entries[it->second].script;
}

void SearchArchive::Reweigh() {
    double best = -1e9;
    for (size_t i = 1; i < _entries.size(); ++i) best = std::max(best, Standing(_entries[i].cell));
    _cumulative.resize(_entries.size());
    double sum = 0;
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        // The start stands as high as the best cell, so it is never forgotten.
        double standing = i == 0 ? best : Standing(e.cell);
        sum += std::exp((standing - best) / kStandingScale) / std::sqrt(1.0 + e.chosen);
        _cumulative[i] = sum;
    }
    _picksSinceReweigh = 0;
}

size_t SearchArchive::Choose() {
    if (_cumulative.size() != _entries.size() || ++_picksSinceReweigh >= kPicksPerReweigh)
        Reweigh();
    std::uniform_real_distribution<double> pick(0, _cumulative.back());
    auto at = std::upper_bound(_cumulative.begin(), _cumulative.end(), pick(_random));
    return std::min(static_cast<size_t>(at - _cumulative.begin()), _entries.size() - 1);
}

PressScript SearchArchive::Next(int& frames) {
    Entry& from = _entries[Choose()];
    ++from.chosen;
    return GoOn(from, frames);
}

PressScript SearchArchive::GoOn(const Entry& from, int& frames) {
    auto uniform = [this](int lo, int hi) {
        return std::uniform_int_distribution(lo, hi)(_random);
    };
    auto coin = [this] { return std::bernoulli_distribution(0.5)(_random); };
    PressScript script = from.script;
    int t = from.frame;
    // A few presses: waits short and long, taps and held charges.
    int presses = 1;
    while (presses < 6 && std::bernoulli_distribution(0.55)(_random)) ++presses;
    for (int i = 0; i < presses && t < _longestRun; ++i) {
        int down = t + (coin() ? uniform(1, 20) : uniform(1, 90));
        int up = down + (coin() ? uniform(1, 3) : uniform(4, 45));
        if (up >= _longestRun) break;
        script.presses.push_back({down, up});
        t = up;
    }
    frames = std::min(_longestRun, t + uniform(30, 150));
    return script;
}

}  // namespace Quillon::Dunmere::App
