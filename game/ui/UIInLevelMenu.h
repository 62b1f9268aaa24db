// What the pause, completed and failed menus share: the panel's animator,
// the back key that only acts in a standby state, and the ways out of a
// menu shown while the clock is stopped, each restarting time once.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class UIInLevelMenu : public engine::Component {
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

    void SetTrigger(const char* trigger);
    // Layer 0 of the panel's animator rests in `state` (compared by name).
    bool IsInState(const char* state) const;
    // Back key of the phone; the Menu key only where a menu asks for it.
    static bool BackKeyDown(bool acceptMenuKey);
    void PlayButtonSound() const;
    // The end menus' back key: the Escape key alone, acting as quit in `standbyState`.
    void QuitOnBackKeyIn(const char* standbyState);

    void RecoverTimeScale();
    void DeactivateObject(engine::GameObject* panel, const char* field) const;
    // Leaves for a scene by name or build index; when that load fails the menu shows
    // again as it opened, with time stopped and its buttons usable.
    void LeaveFor(const std::string& scene);
    void LeaveFor(int buildIndex);

    engine::Ref<engine::Animator> _animator;

private:
    void ReopenAfterFailedLoad();
};

}  // namespace Quillon::Dunmere
