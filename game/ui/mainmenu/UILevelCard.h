// One level's card on a main-menu page: the picture of the level, locked or
// not, the mark of its best rank once played, and the press that opens the
// level's preview.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/LevelDataHolder.h"

namespace Quillon::Dunmere {

class UILevelCard : public engine::Component {
public:
    // Resource paths of the card pictures, each followed by the level's scene name.
    static constexpr const char* LevelCardPath = "Image/UI_LevelCard/Image_UI_LevelCard_";
    static constexpr const char* LockedLevelCardPath =
        "Image/UI_LevelCard/Image_UI_LockedLevelCard_";

    // Called by the main menu on its creation.
    void Initialize();
    // Bound to the card's button: shows the level's preview.
    void PressLevelCardButton();

    // A card built from the catalogue gets its level and preview here, before it is initialised.
    void SetLevel(const std::string& levelName, engine::GameObject* previewMenu);
    const std::string& LevelName() const { return _levelName; }
    LevelDataHolder* LevelData() const { return _levelData.Get(); }

    // What players read for a level: "L01S02" is "1-2"; other names stay as they are.
    static std::string DisplayName(const std::string& sceneName);

    static void Reflect(engine::TypeBuilder<UILevelCard>& t);

private:
    void ShowCardSprite(bool locked);
    void ShowRankMark(bool locked);

    engine::Ref<LevelDataHolder> _levelData;
    std::string _levelName;
    engine::Ref<engine::Button> _levelCardButton;
    engine::Ref<engine::Image> _levelCardImage;
    engine::Ref<engine::Text> _levelNameText;
    // Shown on an open card with a stored rank, its image set to that rank's letter.
    engine::Ref<engine::GameObject> _rankMark;
    engine::Ref<engine::Image> _rankMarkImage;
    engine::Ref<engine::GameObject> _levelPreviewMenu;
};

}  // namespace Quillon::Dunmere
