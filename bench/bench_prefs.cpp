// How long saving and reading a preference takes on a real database file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"

namespace {

// A fresh folder under $DUNMERE_TEST_TMP (or the system temp folder), removed after the run.
class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("DUNMERE_TEST_TMP");
        std::filesystem::path root =
            base != nullptr && *base != '\0' ? base : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(root);
        std::string pattern = (root / "bench-prefs-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string. If
        // it fails, _path stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
    }
    ~BenchFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the program.
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    std::string File(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

void BM_PrefsSetIntFile(benchmark::State& state) {
    engine::Debug::SetConsoleEcho(false);
    BenchFolder folder;
    std::unique_ptr<engine::PrefsStore> store =
        engine::PrefsStore::OpenFile(folder.File("prefs.db"));
    if (store->isInMemory()) state.SkipWithError("could not open a file database");
    int value = 0;
    for (auto _ : state) store->SetInt("level.best", ++value);
}
BENCHMARK(BM_PrefsSetIntFile)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
    engine::Debug::SetConsoleEcho(false);
    BenchFolder folder;
    std::unique_ptr<engine::PrefsStore> store =
        engine::PrefsStore::OpenFile(folder.File("prefs.db"));
    for (int i = 0; i < 200; ++i) store->SetInt("key" + std::to_string(i), i);
    // Built once, outside the timed loop, so making the string does not count towards the lookup.
    const std::string key = "key117";
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key));
}
BENCHMARK(BM_PrefsGetInt)->Repetitions(5)->ReportAggregatesOnly(true);

// A level's completion refreshes the last good copy: a check, a copy, three syncs and a
// rename, with the number of entries a player who has seen every level has (about 130).
void BM_PrefsCheckpoint(benchmark::State& state) {
    engine::Debug::SetConsoleEcho(false);
    BenchFolder folder;
    std::unique_ptr<engine::PrefsStore> store =
        engine::PrefsStore::OpenFile(folder.File("prefs.db"));
    if (store->isInMemory()) state.SkipWithError("could not open a file database");
    for (int i = 0; i < 130; ++i) store->SetInt("L0" + std::to_string(i) + "_Rank", i % 4);
    for (auto _ : state) store->Checkpoint();
}
BENCHMARK(BM_PrefsCheckpoint)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
