// The panel a level card opens: the level's name and best rank so far, with
// Start and Return, and Watch best when the level has a stored best run. Start and
// Return only set triggers; their animation calls LoadLevelScene or DeactiveSelf.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/LevelDataHolder.h"
#include "game/data/LevelRank.h"
#include "game/ui/common/UIMenuPanel.h"

namespace Quillon::Dunmere {

class UILevelPreviewMenu : public UIMenuPanel {
public:
    void PressStartButton();
    void PressReturnButton();
    // Plays the level's stored best run; leaving it comes back to this level's page.
    void PressWatchBestButton();

    // Called by the preview's animations.
    void LoadLevelScene();
    void DeactiveSelf();

    // A preview built from the catalogue gets its level here, before it first shows.
    void SetLevelName(const std::string& levelName) { _levelName = levelName; }
    const std::string& LevelName() const { return _levelName; }
    // The rank shown: None until the preview has shown once, or for a level the catalogue
    // does not know.
    LevelRank ShownRank() const { return _shownRank; }
    // Whether Watch best shows: the level has a stored best run that reads.
    bool OffersBestRun() const { return _offersBestRun; }
    // Whether the stored best run was played on another version of the level: kept, and
    // still watched, but not raced.
    bool BestRunIsOlder() const { return _bestRunIsOlder; }

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<UILevelPreviewMenu>& t);

private:
    LevelRank StoredRank() const;
    void ShowRank(LevelRank rank);
    void ShowBestRun();

    engine::Ref<LevelDataHolder> _levelData;
    std::string _levelName;
    engine::Ref<engine::Image> _rankTextImage;
    engine::Ref<engine::GameObject> _rankTextFX;
    engine::Ref<engine::GameObject> _rankTextSpawnFX;
    engine::Ref<engine::Text> _levelNameText;
    engine::Ref<engine::GameObject> _watchBestButton;
    engine::Ref<engine::GameObject> _olderVersionNote;
    LevelRank _shownRank = LevelRank::None;
    bool _offersBestRun = false;
    bool _bestRunIsOlder = false;
};

}  // namespace Quillon::Dunmere
