#include "app/GameSession.h"

#include <fmt/format.h>

#include <filesystem>

#include "app/modes/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentCache.h"
#include "engine/platform/Presentation.h"
#include "engine/render/RenderModule.h"
#include "engine/services/Device.h"
#include "engine/services/Random.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/PlayerPrefs.h"

namespace Quillon::Dunmere::App {

ContentPlace ContentPlaceFor(const AppOptions& options) {
    if (!options.contentRoot.empty()) return {options.contentRoot, {}};
#ifdef __EMSCRIPTEN__
    // The page's packed file system has one place for both.
    return {DUNMERE_CONTENT_DIR, DUNMERE_GENERATED_DIR};
#else
    const std::vector<ContentPlace> candidates = ContentCandidates(ProgramPath());
    // None found: the first is named in the error that follows.
    return FindContent(candidates).value_or(candidates.front());
#endif
}

std::string ContentRootFor(const AppOptions& options) {
    return ContentPlaceFor(options).content;
}

std::unique_ptr<GameSession> GameSession::Create(const AppOptions& options,
                                                 bool inMemoryPrefsByDefault) {
    std::unique_ptr<GameSession> session(new GameSession());
    if (!options.prefsPath.empty()) {
        session->_prefs = engine::PrefsStore::OpenFile(options.prefsPath);
    } else if (inMemoryPrefsByDefault) {
        session->_prefs = engine::PrefsStore::OpenInMemory();
    } else {
        session->_prefs = engine::PrefsStore::OpenFile(engine::DefaultPrefsPath());
    }
    // Another running game holds the file; sharing it would lose one game's progress.
    if (!session->_prefs) return nullptr;

    const ContentPlace place = ContentPlaceFor(options);
    const std::string& root = place.content;
    // A folder the system cannot look into (a link loop, a name past its limits) is no content.
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(root) / "project.json", error)) {
        engine::Debug::LogError(
            fmt::format("No game content at '{}' (project.json {})", engine::PrintablePath(root),
                        error ? "cannot be read: " + error.message() : std::string("is missing")));
        return nullptr;
    }
    session->_runtime =
        std::make_unique<engine::Runtime>(engine::RuntimeOptions{.contentRoot = root});
    // What follows is the new runtime's own: its store, device, screen and random sequence.
    engine::Runtime::CurrentScope current(*session->_runtime);
    engine::PlayerPrefs::SetStore(session->_prefs.get());
    auto& project = engine::ContentCache::Of(*session->_runtime);
    // What the build drew from the shipped content (the level cards) belongs to it alone.
    if (!place.generated.empty()) project.AddResourceFolder(place.generated + "/resources");
    std::vector<engine::ContentError> errors = project.LoadProject();
    if (errors.empty()) errors = project.CheckBuildList();
    for (const auto& e : errors) engine::Debug::LogError(e.ToString());
    if (!errors.empty()) return nullptr;

    int width = options.screenWidth > 0 ? options.screenWidth : project.Project().screenWidth;
    int height = options.screenHeight > 0 ? options.screenHeight : project.Project().screenHeight;
    engine::Device::Configure(options.device, width, height);
    engine::Screen::SetSafeArea(options.safeArea.value_or(engine::SafeAreaInsets{}));
    engine::Random::InitState(options.seed.value_or(0));
    // Input, UI events, particles, audio and rendering run in their frame
    // places from the first frame, whichever a scene touches first.
    engine::InstallPresentation(*session->_runtime);
    SetScreenshotWriter(&engine::RenderModule::SaveScreenshot);
    return session;
}

GameSession::~GameSession() {
    // The store outlives the runtime, whose objects may still write to it as they go.
    _runtime.reset();
}

std::string GameSession::StartSceneName(const std::string& scene) {
    if (!scene.empty()) return scene;
    const auto& scenes = engine::ContentCache::Of(*_runtime).Project().scenes;
    return scenes.empty() ? std::string() : scenes.front();
}

bool GameSession::LoadStartScene(const std::string& scene) {
    std::string name = StartSceneName(scene);
    if (name.empty()) {
        engine::Debug::LogError("project.json lists no scenes to start with");
        return false;
    }
    return _runtime->LoadSceneNow(name);
}

}  // namespace Quillon::Dunmere::App
