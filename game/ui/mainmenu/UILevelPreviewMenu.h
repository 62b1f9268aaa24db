// The panel a level card opens: the level's name and best rank so far, with
// Start and Return. Its buttons only set triggers; its animation calls
// LoadLevelScene or DeactiveSelf.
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

    // Called by the preview's animations.
    void LoadLevelScene();
    void DeactiveSelf();

    // A preview built from the catalogue gets its level here, before it first shows.
    void SetLevelName(const std::string& levelName) { _levelName = levelName; }
    const std::string& LevelName() const { return _levelName; }
    // The rank shown: None until the preview has shown once, or for a level the catalogue
    // does not know.
    LevelRank ShownRank() const { return _shownRank; }

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<UILevelPreviewMenu>& t);

private:
    LevelRank StoredRank() const;
    void ShowRank(LevelRank rank);

    engine::Ref<LevelDataHolder> _levelData;
    std::string _levelName;
    engine::Ref<engine::Image> _rankTextImage;
    engine::Ref<engine::GameObject> _rankTextFX;
    engine::Ref<engine::GameObject> _rankTextSpawnFX;
    engine::Ref<engine::Text> _levelNameText;
    LevelRank _shownRank = LevelRank::None;
};

}  // namespace Quillon::Dunmere
