// How long dunmere --solve takes to find a goal-reaching run of the first
// level from nothing (no stored run), on every core of this machine, and the
// rank of the best run it ends with. It plays the real program, workers and all.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The program's exit status, its output thrown away.
int Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (failed || waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_SolveL01S01FromNothing(benchmark::State& state) {
    const fs::path dir =
        fs::temp_directory_path() / ("dunmere-bench-solver-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string report = (dir / "report.json").string();
    nlohmann::json r;
    for (auto _ : state) {
        if (Run({DUNMERE_BINARY, "--solve", "L01S01", "--seconds", "600", "--scenario",
                 (dir / "L01S01.json").string(), "--report", report}) != 0) {
            state.SkipWithError("the solver found no run to the goal");
            break;
        }
        r = nlohmann::json::parse(std::ifstream(report));
        double toGoal = -1;
        for (const auto& sample : r["progress"])
            if (!sample["score"].is_null()) {
                toGoal = sample["seconds"].get<double>();
                break;
            }
        state.SetIterationTime(toGoal);
    }
    if (!r.is_null() && !r["best"].is_null()) {
        state.counters["seconds_to_best"] = r["best"]["foundAfterSeconds"].get<double>();
        state.counters["best_score"] = r["best"]["score"].get<double>();
        state.counters["best_rank_S1_to_D5"] =
            std::string("SABCD").find(r["best"]["rank"].get<std::string>()) + 1.0;
        state.counters["trials"] = r["trials"].get<double>();
        state.counters["workers"] = r["workers"].get<double>();
        state.SetLabel("best rank " + r["best"]["rank"].get<std::string>());
    }
    fs::remove_all(dir);
}
// The time is the search's own, up to its first run that reaches the goal.
BENCHMARK(BM_SolveL01S01FromNothing)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
