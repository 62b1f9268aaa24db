// What opening the main menu costs: the scene loaded and its first frame run,
// with its pages, cards and previews built from the catalogue. The shipped
// catalogue, and one of forty records (the full game's ten pages).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentCache.h"
#include "engine/platform/Presentation.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

// The shipped content with the catalogue swapped for `records` records, the two
// shipped levels over and over.
fs::path ContentWithRecords(int records) {
    const fs::path root =
        fs::temp_directory_path() / ("dunmere-bench-mainmenu-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "resources/DatasheetAsset/LevelData");
    for (const auto& entry : fs::directory_iterator(DUNMERE_CONTENT_DIR))
        if (entry.path().filename() != "resources")
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    std::string list;
    for (int i = 0; i < records; ++i)
        list += std::string(i ? ", " : "") + R"({"asset": "assets/LevelData/L01S0)" +
                std::to_string(i % 2 + 1) + R"(.json"})";
    std::ofstream(root / "resources/DatasheetAsset/LevelData/LevelDataList.json")
        << R"({"type": "LevelDataHolderList", "LevelDataList": [)" << list << "]}";
    return root;
}

void OpenMainMenu(benchmark::State& state, const std::string& contentRoot, bool generatedCards) {
    engine::Debug::SetConsoleEcho(false);
    auto prefs = engine::PrefsStore::OpenInMemory();
    engine::PlayerPrefs::SetStore(prefs.get());
    for (auto _ : state) {
        engine::Runtime rt({.contentRoot = contentRoot});
        engine::InstallPresentation(rt);
        if (generatedCards)
            engine::ContentCache::Of(rt).AddResourceFolder(std::string(DUNMERE_GENERATED_DIR) +
                                                           "/resources");
        engine::LogCapture quiet;
        rt.LoadSceneNow("MainMenu");
        rt.Frame(1.0f / 60.0f);
        benchmark::DoNotOptimize(rt.activeScene().objectCount());
    }
    engine::PlayerPrefs::SetStore(nullptr);
}

void BM_OpenShippedMainMenu(benchmark::State& state) {
    OpenMainMenu(state, DUNMERE_CONTENT_DIR, true);
}
BENCHMARK(BM_OpenShippedMainMenu)->Unit(benchmark::kMillisecond);

void BM_OpenMainMenuOfFortyLevels(benchmark::State& state) {
    const fs::path root = ContentWithRecords(40);
    OpenMainMenu(state, root.string(), true);
    fs::remove_all(root);
}
BENCHMARK(BM_OpenMainMenuOfFortyLevels)->Unit(benchmark::kMillisecond);

}  // namespace
