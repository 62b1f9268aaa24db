/*
 * Drives the search for a level's best run and writes down what it finds. RunSolver first plays an
 * empty script in this process to learn the orbs and lives, from which Search works out the
 * highest score to hope for. Search then keeps the workers busy: Ask takes a script from the
 * archive and sends it under an id, and Take matches the answer to that id, feeds it to the
 * archive and keeps the best run. At the end Tidy replays and shortens that run, which is stored
 * as a scenario.
 */
#include "app/solver/Solver.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "app/modes/Scenario.h"
#include "app/solver/PressScript.h"
#include "app/solver/SearchArchive.h"
#include "app/solver/TrialRunner.h"
#include "app/solver/WorkerPool.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"

namespace Quillon::Dunmere::App {

using Json = nlohmann::ordered_json;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kDefaultLimitSeconds = 600;
// No trial plays longer than this; a level takes far less.
constexpr int kLongestRunSeconds = 90;
// Frames the first look at the level plays: long enough for the player to come.
constexpr int kFirstLookSeconds = 5;
// Trials waiting at each worker, so none sits idle while its answer travels.
constexpr int kRequestsPerWorker = 2;
// Points per orb and per life left at the goal.
constexpr int kOrbScore = 10, kLifeBonus = 25;
// The written run goes on past the goal until the completed menu is up.
constexpr double kSecondsPastTheGoal = 2.0;
constexpr double kSampleEverySeconds = 10.0;

struct BestRun {
    bool found = false;
    PressScript script;
    TrialOutcome outcome;
    double at = 0;  // seconds into the search
};

// The same run with fewer presses after the goal is just as good: drop those.
PressScript UpToTheGoal(const PressScript& script, int goalFrame) {
    PressScript kept;
    // Presses are kept by their `down` frame, so with the goal at frame 900 a press from 895 to
    // 910 stays whole and one that starts at 901 goes.
    for (const Press& p : script.presses)
        if (p.down <= goalFrame) kept.presses.push_back(p);
    return kept;
}

// A run that misses the goal is no candidate, whatever its score. Among finished runs the higher
// score wins, then the earlier goal: 300 points at frame 1400 replace 300 at frame 1500. A full
// tie keeps the run already held.
bool Better(const TrialOutcome& a, const BestRun& best) {
    if (!a.completed) return false;
    if (!best.found) return true;
    if (a.score != best.outcome.score) return a.score > best.outcome.score;
    return a.goalFrame < best.outcome.goalFrame;
}

// Passes on the settings a worker needs to play as this process does; if they differed, Tidy could
// fail to get the same score again. Options left unset are not passed.
std::vector<std::string> WorkerArguments(const AppOptions& o, const std::string& scene) {
    std::vector<std::string> args = {"--solve-worker", "--scene", scene};
    auto pass = [&args](const char* name, const std::string& value) {
        args.push_back(name);
        args.push_back(value);
    };
    if (!o.contentRoot.empty()) pass("--content", o.contentRoot);
    if (!o.device.empty()) pass("--device", o.device);
    if (o.screenWidth > 0)
        pass("--screen", std::to_string(o.screenWidth) + "x" + std::to_string(o.screenHeight));
    if (o.seed) pass("--seed", std::to_string(*o.seed));
    if (o.fps) pass("--fps", std::to_string(*o.fps));
    return args;
}

class Search {
public:
    // `_options` is a reference, so the options must outlive the search. `_fps` has to be declared
    // before `_archive`, which is built from it: 90 seconds at 60 fps give 5400 frames. With 20
    // orbs and 3 lives the best possible score is 20 * 10 + 3 * 25 = 275.
    Search(const AppOptions& options, const TrialOutcome& firstLook)
        : _options(options),
          _fps(options.fps.value_or(60)),
          _limit(options.seconds.value_or(kDefaultLimitSeconds)),
          _archive(options.seed.value_or(1), kLongestRunSeconds * _fps),
          _bestPossible(firstLook.orbTotal * kOrbScore + firstLook.lives * kLifeBonus),
          _orbTotal(firstLook.orbTotal),
          _terminal(isatty(STDERR_FILENO)) {}

    void Run() {
        int count = _options.jobs > 0
                        ? _options.jobs
                        : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
        // Processes, though threads play trials as well (TrialThreads): on L04S10 both played
        // about 130 trials a second on four cores, and a trial that crashes takes only its
        // worker with it.
        WorkerPool pool(count, WorkerArguments(_options, _options.solveScene));
        RunOn(pool);
    }

    // Works with a pool that offers size, alive, Send and Receive. Two requests go to each worker
    // at the start and one more follows each answer, so the number waiting stays level. The short
    // wait in Receive lets the loop look at the time limit even when no answers come.
    template <class Pool>
    void RunOn(Pool& pool) {
        _workers = pool.size();
        for (int w = 0; w < pool.size(); ++w)
            for (int k = 0; k < kRequestsPerWorker; ++k) Ask(pool, w);
        while (pool.alive() > 0 && !Done()) {
            for (const auto& [worker, line] : pool.Receive(100)) {
                Take(line);
                if (!Done()) Ask(pool, worker);
            }
            ShowProgress(false);
        }
        if (pool.alive() == 0 && !Done())
            std::fprintf(stderr, "dunmere --solve: every worker has ended; the search stops\n");
        Sample();  // where the search ended
        ShowProgress(true);
    }

    const BestRun& best() const { return _best; }
    Json Report(const std::string& scenarioPath) const {
        Json best = nullptr;
        if (_best.found)
            best = {{"score", _best.outcome.score},
                    {"rank", RankName(_best.outcome.rank)},
                    {"goalSeconds", static_cast<double>(_best.outcome.goalFrame) / _fps},
                    {"foundAfterSeconds", _best.at}};
        return {{"scene", _options.solveScene},
                {"seconds", Elapsed()},
                {"trials", _trials},
                {"workers", _workers},
                {"cells", _archive.size()},
                {"bestPossibleScore", _bestPossible},
                {"best", best},
                {"scenario", _best.found ? Json(scenarioPath) : Json(nullptr)},
                {"progress", _samples}};
    }
    int fps() const { return _fps; }

private:
    double Elapsed() const { return std::chrono::duration<double>(Clock::now() - _start).count(); }
    // Time counts from the making of the Search, where `_start` is set, so the first look is not
    // part of the limit.
    bool Done() const {
        return Elapsed() >= _limit || (_best.found && _best.outcome.score >= _bestPossible);
    }
    template <class Pool>
    void Ask(Pool& pool, int worker) {
        int frames = 0;
        PressScript script = _archive.Next(frames);
        const int id = _nextId++;
        // The line is built before the script is moved into `_asked`, where Take finds it by id.
        // When Send fails the script is not kept, since no answer to it will come.
        if (pool.Send(worker, TrialRequestLine(id, script, frames)))
            _asked.emplace(id, std::move(script));
    }
    void Take(const std::string& line) {
        int id = 0;
        TrialOutcome outcome;
        auto it = _asked.end();
        // ReadTrialOutcome has to run first because it fills in `id` for the lookup. The lookup
        // refuses an answer that matches no open request, such as a second one for the same id.
        if (!ReadTrialOutcome(line, id, outcome) || (it = _asked.find(id)) == _asked.end()) {
            std::fprintf(stderr, "dunmere --solve: a worker's answer makes no sense: %s\n",
                         line.c_str());
            return;
        }
        ++_trials;
        _archive.Add(it->second, outcome);
        for (const auto& [cell, frame] : outcome.visits) {
            if (cell.orbs <= _mostOrbs) continue;
            _mostOrbs = cell.orbs;
            Sample();
        }
        if (Better(outcome, _best)) {
            // `_best` gets its own copy of the script, cut at the goal, because the entry in
            // `_asked` is erased below.
            _best = {true, UpToTheGoal(it->second, outcome.goalFrame), outcome, Elapsed()};
            Sample();
            if (!_terminal) ShowProgress(true);
        }
        _asked.erase(it);
        if (Elapsed() >= _nextSample) Sample();
    }
    // Each sample, whatever caused it, puts the next timed one 10 seconds off. `_nextSample`
    // starts at 0, so the first answer taken leads to a sample.
    void Sample() {
        _nextSample = Elapsed() + kSampleEverySeconds;
        _samples.push_back(
            {{"seconds", Elapsed()},
             {"trials", _trials},
             {"cells", _archive.size()},
             {"mostOrbs", _mostOrbs},
             {"score", _best.found ? Json(_best.outcome.score) : Json(nullptr)},
             {"rank", _best.found ? Json(RankName(_best.outcome.rank)) : Json(nullptr)}});
    }
    std::string ProgressLine() const {
        char text[256];
        double seconds = Elapsed();
        std::string best = _best.found ? "score " + std::to_string(_best.outcome.score) + " (" +
                                             RankName(_best.outcome.rank) + ")"
                                       : "no goal yet";
        std::snprintf(text, sizeof text,
                      "%s %5.0fs  %ld trials (%.0f/s)  %zu cells  orbs %d/%d  best: %s of %d",
                      _options.solveScene.c_str(), seconds, _trials,
                      seconds > 0 ? _trials / seconds : 0.0, _archive.size(), _mostOrbs, _orbTotal,
                      best.c_str(), _bestPossible);
        return text;
    }
    // A line kept up to date on a terminal; elsewhere one line per better run.
    void ShowProgress(bool final) {
        if (!_terminal) {
            if (final) std::fprintf(stderr, "%s\n", ProgressLine().c_str());
            return;
        }
        auto now = Clock::now();
        if (!final && now < _nextShow) return;
        _nextShow = now + std::chrono::milliseconds(250);
        // The carriage return writes over the previous line, and the padding to 110 columns wipes
        // what a longer one left behind. The newline waits for the last call, so that later
        // messages start on a line of their own.
        std::fprintf(stderr, "\r%-110s%s", ProgressLine().c_str(), final ? "\n" : "");
        std::fflush(stderr);
    }

    const AppOptions& _options;
    int _fps;
    double _limit;
    SearchArchive _archive;
    int _bestPossible;
    int _orbTotal;
    bool _terminal;
    Clock::time_point _start = Clock::now();
    Clock::time_point _nextShow = Clock::now();
    double _nextSample = 0;
    std::map<int, PressScript> _asked;
    int _nextId = 1;
    long _trials = 0;
    int _workers = 0;
    int _mostOrbs = 0;
    BestRun _best;
    Json _samples = Json::array();
};

Json ScenarioOf(const AppOptions& o, const BestRun& best, int fps) {
    Json s = {{"scene", o.solveScene}};
    if (o.screenWidth > 0) s["screen"] = {o.screenWidth, o.screenHeight};
    if (!o.device.empty()) s["device"] = o.device;
    if (o.seed) s["seed"] = *o.seed;
    s["fps"] = fps;
    // Frames count from 0, so a goal at frame 1500 means 1501 frames played: 25.02 seconds at 60
    // fps, 27.02 with the time past the goal, rounded up to 28.
    const double goal = static_cast<double>(best.outcome.goalFrame + 1) / fps;
    s["seconds"] = static_cast<int>(std::ceil(goal + kSecondsPastTheGoal));
    s["input"] = ScenarioInputOf(best.script, fps);
    s["expect"] = {{"rank", RankName(best.outcome.rank)}};
    return s;
}

// The search's run with every press it can do without left out, so that the
// stored run is short to read; played here, as a scenario run will play it.
// Found wanting (it does not replay) when `tidy.found` comes back false.
BestRun Tidy(const TrialRunner& runner, const BestRun& best, int longestRun) {
    BestRun tidy = best;
    // The replay checks the worker's result: the goal must be reached with the same score, while a
    // different goal frame is let pass. From here on `tidy.outcome` comes from this process.
    tidy.outcome = runner.Play(best.script, longestRun);
    if (!tidy.outcome.completed || tidy.outcome.score != best.outcome.score) {
        tidy.found = false;
        return tidy;
    }
    for (size_t i = tidy.script.presses.size(); i-- > 0;) {
        PressScript without = tidy.script;
        without.presses.erase(without.presses.begin() + static_cast<long>(i));
        TrialOutcome outcome = runner.Play(without, longestRun);
        // A press goes when the run without it still finishes with at least the score held so far,
        // even if the goal comes later. The new outcome is the mark for the next try, so the score
        // cannot fall from step to step.
        if (outcome.completed && outcome.score >= tidy.outcome.score) {
            tidy.script = UpToTheGoal(without, outcome.goalFrame);
            tidy.outcome = outcome;
        }
    }
    return tidy;
}

// On one line, spaced as people write JSON: {"at": 3.3, "down": [540, 800]}.
std::string Compact(const Json& v) {
    std::string text;
    // `text` is empty just before the first entry, so the test picks the opening bracket there and
    // a comma afterwards; an empty container is caught the same way.
    if (v.is_object()) {
        for (const auto& [key, value] : v.items())
            text += (text.empty() ? "{" : ", ") + Json(key).dump() + ": " + Compact(value);
        return text.empty() ? "{}" : text + "}";
    }
    if (v.is_array()) {
        for (const Json& e : v) text += (text.empty() ? "[" : ", ") + Compact(e);
        return text.empty() ? "[]" : text + "]";
    }
    return v.dump();
}

// As scenario files are written by hand: a key to a line, an input to a line.
std::string ScenarioText(const Json& scenario) {
    std::string text = "{\n";
    size_t left = scenario.size();
    for (const auto& [key, value] : scenario.items()) {
        text += "  " + Json(key).dump() + ": ";
        if (key == "input") {
            text += "[\n";
            for (size_t i = 0; i < value.size(); ++i)
                text += "    " + Compact(value[i]) + (i + 1 < value.size() ? ",\n" : "\n");
            text += "  ]";
        } else {
            text += Compact(value);
        }
        // `left` counts down to the last key, which gets no comma because JSON allows none there.
        text += --left ? ",\n" : "\n";
    }
    return text + "}\n";
}

bool WriteText(const std::string& path, const std::string& text) {
    std::string failure;
    if (engine::WriteFileBytes(path, text.data(), text.size(), &failure)) return true;
    std::fprintf(stderr, "dunmere: %s %s\n", engine::PrintablePath(path).c_str(), failure.c_str());
    return false;
}

bool WriteJson(const std::string& path, const Json& value) {
    return WriteText(path, value.dump(2) + "\n");
}

}  // namespace

// Returns 0 when the run was written, 4 when no run reached the goal, and 1 when the level cannot
// be played, the run does not replay or a file cannot be written.
int RunSolver(const AppOptions& options) {
    engine::Debug::SetConsoleEcho(false);
    AppOptions trialOptions = options;
    trialOptions.scene = options.solveScene;
    TrialRunner runner(trialOptions);
    // A first look in this process: the level loads, and what the best score could be.
    TrialOutcome firstLook = runner.Play({}, kFirstLookSeconds * runner.fps());
    // `lives` stays 0 when the session or the scene fails to load, and also when no player was
    // seen during the first look, so one test covers both.
    if (firstLook.lives == 0) {
        std::fprintf(stderr, "dunmere: %s does not load or brings no player to play\n",
                     options.solveScene.c_str());
        return 1;
    }
    Search search(trialOptions, firstLook);
    search.Run();
    const std::string scenarioPath =
        options.scenarioPath.empty() ? options.solveScene + "_Solved.json" : options.scenarioPath;
    int status = 0;
    if (search.best().found) {
        const BestRun best = Tidy(runner, search.best(), kLongestRunSeconds * runner.fps());
        if (!best.found) {
            std::fprintf(stderr, "dunmere: the best run did not replay the same; not written\n");
            status = 1;
        } else if (!WriteText(scenarioPath,
                              ScenarioText(ScenarioOf(trialOptions, best, search.fps())))) {
            status = 1;
        } else {
            std::fprintf(stderr, "%s: rank %s, score %d; the run is in %s\n",
                         options.solveScene.c_str(), RankName(best.outcome.rank).c_str(),
                         best.outcome.score, scenarioPath.c_str());
        }
    } else {
        std::fprintf(stderr, "%s: no run reached the goal\n", options.solveScene.c_str());
        status = 4;
    }
    // The report is written even when no run was found; if that fails, 1 replaces the status set
    // above.
    if (!options.reportPath.empty() && !WriteJson(options.reportPath, search.Report(scenarioPath)))
        status = 1;
    return status;
}

}  // namespace Quillon::Dunmere::App
