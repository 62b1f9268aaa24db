// One page of the main menu's level menu: pages left and right through the
// chain of pages, and opens the settings menu on the back key.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class UIBaseMenuController : public engine::Component {
public:
    // The incoming page shows from 0.2 s; the outgoing one stays until 0.5 s.
    static constexpr float NewPageDelay = 0.2f;
    static constexpr float OldPageDelay = 0.5f;

    void PressLeftButton();
    void PressRightButton();

    // A page made at run time (the main menu builds its pages from the catalogue)
    // is wired through these instead of by the scene.
    void SetNeighbours(engine::GameObject* previous, engine::Animator* previousLevelAnimator,
                       engine::GameObject* next, engine::Animator* nextLevelAnimator);
    void SetOtherMenus(engine::GameObject* settingsMenu, engine::GameObject* webViewMenu);
    // `slot` 1 to 4: one of the further menus that take the back key while open.
    void SetSubMenu(int slot, engine::GameObject* menu);
    engine::Animator* LevelMenuAnimator() const { return _levelMenuAnimator.Get(); }
    bool HasPreviousPage() const { return _previousMenuObject && _previousLevelAnimator; }
    bool HasNextPage() const { return _nextMenuObject && _nextLevelAnimator; }
    // The level menu rests with nothing open over it, as the back key asks too.
    bool RestsWithNothingOver() const;

    void Update() override;

    static void Reflect(engine::TypeBuilder<UIBaseMenuController>& t);

private:
    void ChangePage(engine::GameObject* page, engine::Animator* pageAnimator,
                    const char* leaveTrigger, const char* startTrigger, const char* side);
    engine::Sequence ShowPageSequence(engine::Ref<engine::GameObject> page,
                                      engine::Ref<engine::Animator> animator, std::string trigger);
    engine::Sequence HideThisPageSequence();
    bool AnyOtherMenuOpen() const;

    engine::Ref<engine::Animator> _backgroundAnimator;
    engine::Ref<engine::Animator> _levelMenuAnimator;
    engine::Ref<engine::GameObject> _previousMenuObject;
    engine::Ref<engine::GameObject> _nextMenuObject;
    engine::Ref<engine::Animator> _previousLevelAnimator;
    engine::Ref<engine::Animator> _nextLevelAnimator;
    engine::Ref<engine::GameObject> _settingsMenu;
    engine::Ref<engine::GameObject> _webViewMenu;
    engine::Ref<engine::GameObject> _subMenu_01;
    engine::Ref<engine::GameObject> _subMenu_02;
    engine::Ref<engine::GameObject> _subMenu_03;
    engine::Ref<engine::GameObject> _subMenu_04;
};

}  // namespace Quillon::Dunmere
