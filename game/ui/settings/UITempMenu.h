// A small menu for trying the game out: return, the tutorial, and a button
// that unlocks every level, after which the main menu opens afresh.
#pragma once

#include "engine/data/Reflect.h"
#include "game/ui/common/MenuAnimatorNames.h"
#include "game/ui/settings/UITempPanel.h"

namespace Quillon::Dunmere {

class UITempMenu : public UITempPanel {
public:
    UITempMenu() : UITempPanel(MenuAnimatorNames::State::TempMenuStandby) {}

    void PressTutorialButton();
    // Sets its trigger, then unlocks every level of the catalogue at once.
    void PressUnlockButton();

    // Called by the panel's animations.
    void LoadSceneMainMenu();
    void LoadSceneTutorial();

    static void Reflect(engine::TypeBuilder<UITempMenu>& t);

private:
    void UnlockAllLevels() const;
};

}  // namespace Quillon::Dunmere
