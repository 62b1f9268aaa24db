// The pause menu over play: return continues, retry and quit wait behind a
// yes/no page. Its animator calls the entry points; the buttons only set triggers.
#pragma once

#include "engine/core/GameObject.h"
#include "game/ui/levelmenus/UIInLevelMenu.h"

namespace Quillon::Dunmere {

class UIPauseMenu : public UIInLevelMenu {
public:
    void PressReturnButton();
    void PressYesButton();
    void PressNoButton();

    // Called by the pause menu's animations.
    void ContinueGame();
    void DeactivePauseMenu();

    void Update() override;

    static void Reflect(engine::TypeBuilder<UIPauseMenu>& t);

private:
    void ActivePauseButton();

    engine::Ref<engine::GameObject> _pauseMenu;
};

}  // namespace Quillon::Dunmere
