// What the pause, completed and failed menus share: the panel's animator,
// the back key that only acts in a standby state, and the ways out of a
// menu shown while the clock is stopped, each restarting time once.
#pragma once

#include <string>

#include "engine/data/Reflect.h"
#include "game/ui/common/UIMenuPanel.h"

namespace Quillon::Dunmere {

class UIInLevelMenu : public UIMenuPanel {
public:
    // The retry and quit buttons of all three menus.
    void PressRetryButton();
    void PressQuitButton();

    // Entry points the menus' animations call on every one of the three menus.
    // The level starts again first, so its spawn waits run in normal time.
    void RetryTheGame();
    // Time runs again before the main menu starts loading.
    void QuitToMainMenu();

    static void Reflect(engine::TypeBuilder<UIInLevelMenu>& t);

protected:
    UIInLevelMenu() = default;

    // The end menus' back key: the Escape key alone, acting as quit in `standbyState`.
    void QuitOnBackKeyIn(const char* standbyState);

    void RecoverTimeScale();
    // A scene left for that does not load brings the menu back as it opened, over a
    // stopped level, with its buttons usable.
    void ReopenAfterFailedLoad(const std::string& scene) override;
};

}  // namespace Quillon::Dunmere
