// Builds the main menu's level pages from the catalogue while the scene is
// created: a page for every four records, a card and a preview for each
// record, the pages chained left to right, and all of it handed to the main
// menu. A level added to the catalogue so gets its card with no scene change.
// It must stand before UIMainMenu in the scene, so that its creation runs first.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"

namespace Quillon::Dunmere {

class LevelDataHolder;
class UILevelPage;
class UIMainMenu;

class UILevelPageBuilder : public engine::Component {
public:
    void Awake() override;

    static void Reflect(engine::TypeBuilder<UILevelPageBuilder>& t);

private:
    UILevelPage* BuildPage(int page, int pageCount);
    void BuildLevel(UILevelPage& page, int slot, LevelDataHolder& level);
    void ChainPages(const std::vector<UILevelPage*>& pages) const;
    bool CheckFields() const;

    engine::Ref<UIMainMenu> _mainMenu;
    engine::Ref<engine::Template> _levelPage;
    engine::Ref<engine::Template> _levelCard;
    engine::Ref<engine::Template> _levelPreview;
    engine::Ref<engine::Transform> _pageRoot;
    engine::Ref<engine::GameObject> _settingsMenu;
    engine::Ref<engine::GameObject> _webViewMenu;
};

}  // namespace Quillon::Dunmere
