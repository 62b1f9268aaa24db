// What the command line reads: scenario files, the arguments themselves, and
// the preferences database it opens.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppOptions.h"
#include "app/CommandLine.h"
#include "app/modes/Scenario.h"
#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"
#include "fuzz/targets/HostileInput.h"
#include "fuzz/targets/Targets.h"

namespace Quillon::Dunmere::Fuzz {

namespace fs = std::filesystem;

namespace {

const char* const kScenarioFolder = DUNMERE_CONTENT_DIR "/../tests/scenarios";

// More than any real command line, so a long input cannot make one without end.
constexpr size_t kMostArguments = 64;

void WriteBytes(const fs::path& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A database of the game's own, made once: the last good copy every damaged file
// given to the check is restored from.
const std::vector<uint8_t>& LastGoodCopy(const fs::path& folder) {
    static const std::vector<uint8_t> copy = [&] {
        const fs::path made = folder / "made.db";
        {
            std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::OpenFile(made.string());
            store->SetInt("LastPlayedLevel", 3);
            store->SetString("DeviceModelType", "Others");
            store->RecordEvent("level_start", R"({"level":"L01S01"})");
        }
        return ReadBytes(made.string() + ".last-good");
    }();
    return copy;
}

}  // namespace

void RunScenario(const uint8_t* data, size_t size) {
    std::string error;
    // Replays are looked for beside the shipped test scenarios.
    App::ParseScenario(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json",
                       kScenarioFolder, error);
}

// The bytes are the arguments after the program's name, each ended by a NUL.
void RunCommandLine(const uint8_t* data, size_t size) {
    std::vector<std::string> args = {"dunmere"};
    std::string current;
    for (size_t i = 0; i < size && args.size() <= kMostArguments; ++i) {
        if (data[i] != 0) {
            current += static_cast<char>(data[i]);
            continue;
        }
        args.push_back(current);
        current.clear();
    }
    if (!current.empty() && args.size() <= kMostArguments) args.push_back(current);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    App::AppOptions options;
    App::ParseCommandLine(static_cast<int>(args.size()), argv.data(), options);
}

// The bytes are the database file; beside it lies a last good copy of the game's own.
void RunPrefs(const uint8_t* data, size_t size) {
    engine::Debug::SetConsoleEcho(false);
    const fs::path folder = fs::path(FuzzContentRoot()) / "prefs";
    fs::create_directories(folder);
    const std::vector<uint8_t>& lastGood = LastGoodCopy(folder);
    // What a run before left behind (moved-aside files, journals) must not reach this one.
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("prefs.db", 0) == 0 &&
            entry.path().extension() != ".lock")
            left.push_back(entry.path());
    for (const fs::path& p : left) fs::remove(p);
    const fs::path path = folder / "prefs.db";
    WriteBytes(path, data, size);
    WriteBytes(path.string() + ".last-good", lastGood.data(), lastGood.size());
    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::OpenFile(path.string());
    if (!store) return;
    store->AllEntries();
    store->Events();
    store->GetInt("LastPlayedLevel");
    store->SetInt("LastPlayedLevel", 4);
    store->SetString("DeviceModelType", "iPhone12,1");
    store->RecordEvent("level_complete", R"({"level":"L01S01"})");
}

}  // namespace Quillon::Dunmere::Fuzz
