// The solver's memory of a level: for every cell some trial has reached, the
// earliest run known to get there and how often the search has set out from
// it. Trials start from a chosen cell's run and go on at random, so the search
// spreads from the places it knows into the ones it does not (the way
// Go-Explore does, replaying from the start instead of restoring a state).
#pragma once

#include <map>
#include <random>
#include <vector>

#include "app/solver/PressScript.h"
#include "app/solver/TrialRunner.h"

namespace Quillon::Dunmere::App {

class SearchArchive {
public:
    // `longestRun`: no trial plays past this frame.
    SearchArchive(unsigned seed, int longestRun);

    // Keeps what the trial of `played` found: cells not seen before, and known
    // cells it reached sooner. Returns how many cells were new.
    int Add(const PressScript& played, const TrialOutcome& outcome);
    // The next trial: the run to a chosen cell and a random way on from there,
    // and how many frames to play it for.
    PressScript Next(int& frames);
    size_t size() const { return _entries.size(); }
    // The quickest run known to reach `cell` (the finger up by then), or null.
    const PressScript* RunTo(const SearchCell& cell) const;

private:
    struct Entry {
        SearchCell cell;
        PressScript script;  // ends with the finger up by `frame`
        int frame = 0;
        int chosen = 0;
    };
    size_t Choose();
    void Reweigh();
    PressScript GoOn(const Entry& from, int& frames);

    std::mt19937 _random;
    int _longestRun;
    std::vector<Entry> _entries;  // the first is the scene's start
    std::map<SearchCell, size_t> _index;
    std::vector<double> _cumulative;  // of the entries' weights, rebuilt when stale
    int _picksSinceReweigh = 0;
};

}  // namespace Quillon::Dunmere::App
