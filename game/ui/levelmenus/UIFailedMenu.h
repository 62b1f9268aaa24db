// The menu shown when the last life is lost: retry or quit. Its animator
// calls the entry points; the buttons only set triggers.
#pragma once

#include "engine/core/GameObject.h"
#include "game/ui/levelmenus/UIInLevelMenu.h"

namespace Quillon::Dunmere {

class UIFailedMenu : public UIInLevelMenu {
public:
    // Called by the failed menu's animations.
    void DeactiveFailedMenu();

    void Update() override;

    static void Reflect(engine::TypeBuilder<UIFailedMenu>& t);

private:
    engine::Ref<engine::GameObject> _failedMenu;
};

}  // namespace Quillon::Dunmere
