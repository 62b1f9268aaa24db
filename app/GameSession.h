// Everything a run of the game needs before its first frame: the runtime on
// the content folder, the stored preferences, the device and screen, the
// random seed, and the start scene checked and loaded.
#pragma once

#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/InstallLayout.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PrefsStore.h"

namespace Quillon::Dunmere::App {

class GameSession {
public:
    // Null when the preferences file is in use by another game or the content
    // is broken; the reasons have been logged.
    static std::unique_ptr<GameSession> Create(const AppOptions& options,
                                               bool inMemoryPrefsByDefault);
    ~GameSession();

    engine::Runtime& Runtime() { return *_runtime; }
    engine::PrefsStore& Prefs() { return *_prefs; }
    // Loads the start scene: the option's scene, else build index 0.
    bool LoadStartScene(const std::string& scene);
    // The scene LoadStartScene loads; empty when there is none to load.
    std::string StartSceneName(const std::string& scene);

private:
    GameSession() = default;
    std::unique_ptr<engine::PrefsStore> _prefs;
    std::unique_ptr<engine::Runtime> _runtime;
};

// The content folder and the build's pictures a run reads: the option's folder alone, else
// the first shipped place that has content.
ContentPlace ContentPlaceFor(const AppOptions& options);
std::string ContentRootFor(const AppOptions& options);

}  // namespace Quillon::Dunmere::App
