/*
 * Shows one level's name, best rank and best run before play, and starts either the level or the
 * replay. Start finds the catalogue record by scene name, and the rank and best-run displays both
 * depend on it. Start and return presses only set animator triggers; loading the level and hiding
 * the panel are separate operations. Watching the best run skips the animator and goes straight to
 * ReplayWatch, with a callback that names the menu page to open afterwards.
 */
#include "game/ui/mainmenu/UILevelPreviewMenu.h"

#include <optional>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/replay/BestRuns.h"
#include "game/replay/ReplayWatch.h"
#include "game/ui/common/MenuAnimatorNames.h"
#include "game/ui/mainmenu/UILevelCard.h"
#include "game/ui/mainmenu/UIMainMenu.h"

namespace Quillon::Dunmere {

using Names = MenuAnimatorNames;

void UILevelPreviewMenu::Start() {
    const UIMainMenu* menu = UIMainMenu::Instance();
    const LevelDataHolderList* list = menu ? menu->LevelDataList() : nullptr;
    // The lookup comes first because StoredRank and ShowBestRun read _levelData. If it fails, the
    // panel shows no rank and offers no best run, but still shows its name.
    if (list)
        _levelData = list->GetLevelData(_levelName);
    else
        engine::Debug::LogError(engine::Format(
            "UILevelPreviewMenu on '{}': no main menu with a level catalogue to find '{}' in",
            name(), _levelName));
    ShowRank(StoredRank());
    ShowBestRun();
    if (engine::Text* text = _levelNameText.Get())
        text->SetText(UILevelCard::DisplayName(_levelName));
}

LevelRank UILevelPreviewMenu::StoredRank() const {
    // The record reads a damaged store as no rank, with its error line.
    const LevelDataHolder* level = _levelData.Get();
    return level ? level->Rank() : LevelRank::None;
}

void UILevelPreviewMenu::ShowRank(LevelRank rank) {
    _shownRank = rank;
    const UIMainMenu* menu = UIMainMenu::Instance();
    const auto index = static_cast<size_t>(rank);
    engine::Image* image = _rankTextImage.Get();
    // LevelRank::None goes through the sprite list too, unlike on the card, which hides its mark.
    // If the image, the menu or the entry is missing, the image keeps the picture it had, while
    // the effects below still follow the rank.
    if (!image || !menu || index >= menu->RankTextSpriteList().size())
        engine::Debug::LogError(
            engine::Format("UILevelPreviewMenu on '{}': no {} for rank index {}", name(),
                           !image ? "_rankTextImage" : "rank text sprite in the main menu", index));
    else
        image->SetSprite(menu->RankTextSpriteList()[index].Get());
    const bool ranked = rank != LevelRank::None;
    // Both effects are switched off explicitly for an unranked level, so it does not depend on how
    // the template left them.
    if (engine::GameObject* fx = _rankTextFX.Get()) fx->SetActive(ranked);
    if (engine::GameObject* fx = _rankTextSpawnFX.Get()) fx->SetActive(ranked);
}

void UILevelPreviewMenu::ShowBestRun() {
    // Only a level of the catalogue has a page to come back to.
    const std::optional<engine::Replay> best =
        _levelData ? BestRuns::Of(_levelName) : std::optional<engine::Replay>();
    _offersBestRun = best.has_value();
    // A run that is no longer raceable can still be watched: it only brings up the note, and the
    // button depends on a best run being there at all. With no best run the note is hidden too.
    _bestRunIsOlder = best && !BestRuns::Raceable(*best);
    if (engine::GameObject* button = _watchBestButton.Get()) button->SetActive(_offersBestRun);
    if (engine::GameObject* note = _olderVersionNote.Get()) note->SetActive(_bestRunIsOlder);
}

void UILevelPreviewMenu::PressWatchBestButton() {
    // The state check drops presses made while the panel is still opening or already leaving, so a
    // replay cannot start in the middle of another way out.
    if (!_offersBestRun || !IsInState(Names::State::MainMenuPreviewMenuStandby)) return;
    const UIMainMenu* menu = UIMainMenu::Instance();
    const LevelDataHolderList* list = menu ? menu->LevelDataList() : nullptr;
    // If the menu, its catalogue or the record cannot be found, the index is -1 and the page
    // becomes 0. The replay starts all the same.
    const int index = list ? list->IndexOf(_levelData.Get()) : -1;
    const int page = index >= 0 ? LevelDataHolderList::MenuPageOf(index) : 0;
    // The callback takes the page number by value, so it needs neither this panel nor its record
    // when it runs.
    ReplayWatch::WatchBest(_levelName, engine::SceneManager::GetActiveScene().name(),
                           [page] { UIMainMenu::OpenPageNext(page); });
}

// Loads nothing itself; the load is in LoadLevelScene, registered below as an operation of its
// own.
void UILevelPreviewMenu::PressStartButton() {
    SetTrigger(Names::Trigger::StartButton);
}

void UILevelPreviewMenu::PressReturnButton() {
    SetTrigger(Names::Trigger::ReturnButton);
}

// A level that does not load leaves the preview open again, ready for another try.
void UILevelPreviewMenu::LoadLevelScene() {
    LeaveFor(_levelName);
}

void UILevelPreviewMenu::DeactiveSelf() {
    gameObject().SetActive(false);
}

void UILevelPreviewMenu::Update() {
    // The key counts only in standby, the same state PressWatchBestButton asks for, so a press
    // during an animation sets no trigger and plays no sound.
    if (!BackKeyDown(true) || !IsInState(Names::State::MainMenuPreviewMenuStandby)) return;
    PressReturnButton();
    PlayButtonSound();
}

void UILevelPreviewMenu::Reflect(engine::TypeBuilder<UILevelPreviewMenu>& t) {
    // The base type's reflected members come in here; only what this class adds is listed below.
    t.Base<UIMenuPanel>();
    t.Field("_levelName", &UILevelPreviewMenu::_levelName);
    t.Field("_rankTextImage", &UILevelPreviewMenu::_rankTextImage);
    t.Field("_rankTextFX", &UILevelPreviewMenu::_rankTextFX);
    t.Field("_rankTextSpawnFX", &UILevelPreviewMenu::_rankTextSpawnFX);
    t.Field("_levelNameText", &UILevelPreviewMenu::_levelNameText);
    t.Field("_watchBestButton", &UILevelPreviewMenu::_watchBestButton);
    t.Field("_olderVersionNote", &UILevelPreviewMenu::_olderVersionNote);
    t.Operation("PressStartButton", &UILevelPreviewMenu::PressStartButton);
    t.Operation("PressReturnButton", &UILevelPreviewMenu::PressReturnButton);
    t.Operation("PressWatchBestButton", &UILevelPreviewMenu::PressWatchBestButton);
    t.Operation("LoadLevelScene", &UILevelPreviewMenu::LoadLevelScene);
    t.Operation("DeactiveSelf", &UILevelPreviewMenu::DeactiveSelf);
}

ENGINE_REGISTER_COMPONENT(UILevelPreviewMenu);

}  // namespace Quillon::Dunmere
