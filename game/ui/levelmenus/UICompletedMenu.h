// The menu shown at the goal, over its own background: next level, retry or
// quit. Its animator calls the entry points; the buttons only set triggers.
#pragma once

#include "engine/core/GameObject.h"
#include "game/ui/levelmenus/UIInLevelMenu.h"

namespace Quillon::Dunmere {

class UICompletedMenu : public UIInLevelMenu {
public:
    void PressNextLevelButton();

    // Called by the completed menu's animations.
    void GoToNextLevel();
    void DeactiveBackground();
    void DeactiveCompeletedMenu();

    void Update() override;

    static void Reflect(engine::TypeBuilder<UICompletedMenu>& t);

private:
    engine::Ref<engine::GameObject> _compeletedMenu;
    engine::Ref<engine::GameObject> _menuBackground;
};

}  // namespace Quillon::Dunmere
