/*
 * Plays each level of the catalogue in a session without a window, draws it once and saves that
 * picture as two PNG files, the open card and the locked one. RenderLevelCards empties and remakes
 * the output folders, then for each level lets ShowStage bring the scene to the right moment,
 * captures the frame and passes it through LevelCardArt. One session and one render target serve
 * all the levels in turn. A level that fails is logged and counted while the rest go on, and any
 * failure makes the result 1.
 */
#include "app/cards/LevelCardRenderer.h"

#include <filesystem>

#include "app/GameSession.h"
#include "app/cards/LevelCardArt.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Canvas.h"
#include "game/data/LevelDataHolderList.h"
#include "game/level/GameCore.h"
#include "game/ui/mainmenu/UILevelCard.h"

namespace Quillon::Dunmere::App {

namespace {

namespace fs = std::filesystem;

// Long past any stage's reveal; a level whose player never comes is drawn as it stands.
constexpr int kMostFrames = 10 * 60;

// Plays the level until the stage is revealed and the player is about to run,
// then takes the player and the interface away: the card shows the level.
bool ShowStage(engine::Runtime& rt, const std::string& scene) {
    if (!rt.LoadSceneNow(scene)) return false;
    for (int frame = 0; frame < kMostFrames; ++frame) {
        // A fixed step, so the moment shown does not depend on the machine's speed. 600 such
        // frames are ten seconds of game time.
        rt.Frame(1.0f / 60.0f);
        const GameCore* core = GameCore::Instance();
        if (core && core->CurrentPlayer()) break;
    }
    // Asked again because the loop may also have run out without a player.
    if (const GameCore* core = GameCore::Instance(); core && core->CurrentPlayer())
        core->CurrentPlayer()->SetActive(false);
    // Done after the last frame, so canvases made while the level was starting are switched off
    // too.
    for (engine::GameObject* root : rt.activeScene().GetRootGameObjects())
        for (engine::Canvas* canvas : root->GetComponentsInChildren<engine::Canvas>(true))
            canvas->SetEnabled(false);
    return true;
}

bool Write(const engine::PixelImage& image, const fs::path& file) {
    std::string error;
    if (engine::SavePng(image, file.string(), error)) return true;
    engine::Debug::LogError(error);
    return false;
}

}  // namespace

int RenderLevelCards(const AppOptions& options) {
    // The session gets the card's size as its screen, matching the render target made below.
    AppOptions cardOptions = options;
    cardOptions.screenWidth = LevelCardWidth;
    cardOptions.screenHeight = LevelCardHeight;
    auto session = GameSession::Create(cardOptions, /*inMemoryPrefsByDefault=*/true);
    if (!session) return 1;
    engine::Runtime& rt = session->Runtime();
    const auto* list =
        engine::Resources::Load<LevelDataHolderList>(LevelDataHolderList::ResourcePath);
    // Checked before the folders are cleared, so a catalogue that does not load leaves the
    // existing cards alone.
    if (!list) return 1;
    const fs::path root = options.levelCardsFolder;
    // A prefix may end in the start of a file name: "a/b_" and scene "X" give a/b_X.png. With an
    // empty scene the parent path is the folder to clear, so a prefix must name a folder, or that
    // would be the root itself.
    auto file = [&root](const char* prefix, const std::string& scene) {
        return root / (std::string(prefix) + scene + ".png");
    };
    // The folders are the build's own: pictures of levels that left the catalogue go too.
    std::error_code ignored;
    // Both removals finish before a folder is made, so neither can delete a new one, even if one
    // lies inside the other.
    for (const char* prefix : {UILevelCard::LevelCardPath, UILevelCard::LockedLevelCardPath})
        fs::remove_all(file(prefix, "").parent_path(), ignored);
    for (const char* prefix : {UILevelCard::LevelCardPath, UILevelCard::LockedLevelCardPath}) {
        const fs::path folder = file(prefix, "").parent_path();
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) {
            engine::Debug::LogError(
                engine::Format("--render-level-cards: cannot make the folder {}: {}",
                               folder.string(), error.message()));
            return 1;
        }
    }
    auto target = engine::RenderBackend::CreateHeadless(LevelCardWidth, LevelCardHeight);
    int failures = 0;
    for (const auto& record : list->LevelDataList) {
        // An empty slot in the catalogue is skipped and does not count as a failure.
        if (!record) continue;
        const std::string& scene = record->SceneName;
        if (!ShowStage(rt, scene)) {
            engine::Debug::LogError(
                engine::Format("No level cards for '{}': its scene did not load", scene));
            ++failures;
            continue;
        }
        // Draws the scene as ShowStage left it. Running another frame in between could bring the
        // interface back.
        engine::RenderModule::Get().DrawFrame(*target);
        const engine::PixelImage view = target->Capture();
        // Both cards come from the same capture. If the first write fails the second is not tried,
        // so a level adds at most one failure.
        if (!Write(LevelCardArt::Card(view), file(UILevelCard::LevelCardPath, scene)) ||
            !Write(LevelCardArt::LockedCard(view), file(UILevelCard::LockedLevelCardPath, scene)))
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace Quillon::Dunmere::App
