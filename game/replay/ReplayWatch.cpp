#include "game/replay/ReplayWatch.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/services/UsageEvents.h"
#include "engine/storage/PlayerPrefs.h"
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
    engine::PlayerPrefs::SetStore(s.own);
    engine::UsageEvents::SetMuted(false);
    s.copy.reset();
    s.on = false;
}

}  // namespace

void ReplayWatch::Watch(engine::Replay replay, const std::string& returnScene) {
    const std::string scene = replay.scene;
    EnterSandbox();
    RunRecorder::Arm(std::move(replay), [returnScene] {
        LeaveSandbox();
        if (!returnScene.empty()) engine::SceneManager::LoadScene(returnScene);
    });
    engine::Debug::Log("Watching a replay of " + scene);
    engine::SceneManager::LoadScene(scene);
}

bool ReplayWatch::Watching() {
    return sandbox().on;
}

}  // namespace Quillon::Dunmere
