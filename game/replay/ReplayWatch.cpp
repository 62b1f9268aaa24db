/*
 * Swaps the preference store for an in-memory copy, arms a replay with RunRecorder and loads its
 * scene. Control comes back through the callback given to Arm, which restores the store, runs the
 * caller's hook and then loads the return scene. The Sandbox module holds the state both halves
 * share, and its flag also answers Watching.
 */
#include "game/replay/ReplayWatch.h"

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/services/UsageEvents.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/replay/BestRuns.h"
#include "game/replay/RunRecorder.h"

namespace Quillon::Dunmere {

namespace {

// A watched replay plays on a copy of the run's preferences, so nothing it does is kept.
struct Sandbox : engine::RuntimeModule {
    std::unique_ptr<engine::PrefsStore> copy;
    engine::PrefsStore* own = nullptr;
    bool on = false;
};

Sandbox& sandbox() {
    return engine::Runtime::CurrentModule<Sandbox>();
}

void EnterSandbox() {
    Sandbox& s = sandbox();
    // A second entry while on must do nothing: own would be overwritten with the store now set,
    // which is the copy, and the player's store would be lost.
    if (s.on) return;
    s.own = engine::PlayerPrefs::Store();
    s.copy = engine::PrefsStore::OpenInMemory();
    engine::PrefsStore& from = engine::PlayerPrefs::Active();
    for (const engine::PrefsEntry& e : from.AllEntries()) {
        if (const int* number = std::get_if<int>(&e.value))
            s.copy->SetInt(e.key, *number);
        else
            s.copy->SetString(e.key, std::get<std::string>(e.value));
    }
    for (const std::string& level : from.RunLevels()) s.copy->SetRun(level, from.GetRun(level));
    engine::PlayerPrefs::SetStore(s.copy.get());
    engine::UsageEvents::SetMuted(true);
    s.on = true;
}

void LeaveSandbox() {
    Sandbox& s = sandbox();
    if (!s.on) return;
    // The store is put back before the copy is freed, so the preferences never point at a
    // destroyed store.
    engine::PlayerPrefs::SetStore(s.own);
    engine::UsageEvents::SetMuted(false);
    s.copy.reset();
    s.on = false;
}

}  // namespace

void ReplayWatch::Watch(engine::Replay replay, const std::string& returnScene,
                        std::function<void()> onLeave) {
    // Copied before the replay is moved into Arm, since the log and the load below still need it.
    const std::string scene = replay.scene;
    // Entered before the load, so the level already wakes on the copy.
    EnterSandbox();
    RunRecorder::Arm(std::move(replay), [returnScene, onLeave = std::move(onLeave)] {
        LeaveSandbox();
        if (onLeave) onLeave();
        if (!returnScene.empty()) engine::SceneManager::LoadScene(returnScene);
    });
    engine::Debug::Log("Watching a replay of " + scene);
    engine::SceneManager::LoadScene(scene);
}

bool ReplayWatch::WatchBest(const std::string& level, const std::string& returnScene,
                            std::function<void()> onLeave) {
    std::optional<engine::Replay> best = BestRuns::Of(level);
    // Also refused while another replay plays.
    if (!best || RunRecorder::Playing()) return false;
    // Kept but not raced: it plays on the level as it is now, and need not end as it did.
    if (!BestRuns::Raceable(*best))
        engine::Debug::Log("The best run of " + level +
                           " was recorded on another version of the level");
    Watch(std::move(*best), returnScene, std::move(onLeave));
    return true;
}

bool ReplayWatch::Watching() {
    return sandbox().on;
}

}  // namespace Quillon::Dunmere
