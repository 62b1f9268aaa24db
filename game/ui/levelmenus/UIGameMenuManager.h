// The level's in-game menu owner: holds the pause, failed and completed
// menus, spawns the pause button and the flag menus, and opens the pause
// menu on the back key while a level is played. One per level scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/common/UniqueInstance.h"
#include "game/contracts/IUIGameMenuManager.h"

namespace Quillon::Dunmere {

class UIFlagMenu;

class UIGameMenuManager : public engine::Component, public IUIGameMenuManager {
public:
    static UIGameMenuManager* Instance() { return UniqueInstanceOf<UIGameMenuManager>(); }

    engine::GameObject* GameCompletedMenu() const override { return _gameCompletedMenu.Get(); }
    engine::GameObject* GameCompletedMenuBackground() const override {
        return _gameCompletedMenuBackground.Get();
    }
    engine::GameObject* GameFailedMenu() const override { return _gameFailedMenu.Get(); }
    engine::GameObject* GamePauseMenu() const { return _gamePauseMenu.Get(); }
    // The pause button that exists now, or null.
    engine::GameObject* CurrentPauseButtonObject() const { return _currentPauseButtonObject.Get(); }
    engine::Button* CurrentPauseButton() const { return _currentPuaseButton.Get(); }

    // The stored device profile asks for the layout of notched screens.
    static bool UsesNotchedLayout();

    void CreatePauseButton() override;
    void ClearPauseButton() override;
    void SetPauseButtonInteractable(bool interactable) override;
    // Several flag menus may be open at once; each closes and removes itself. A menu
    // opened by a drag stands where the finger let go.
    void CreateFlagMenu() override;
    // The flag menu opened last, while it is there.
    UIFlagMenu* LastFlagMenu() const { return _lastFlagMenu.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<UIGameMenuManager>& t);

private:
    bool AnyMenuOpen() const;

    engine::Ref<engine::GameObject> _gameCompletedMenu;
    engine::Ref<engine::GameObject> _gameCompletedMenuBackground;
    engine::Ref<engine::GameObject> _gameFailedMenu;
    engine::Ref<engine::GameObject> _gamePauseMenu;
    engine::Ref<engine::Template> _pauseButton;
    engine::Ref<engine::Template> _pauseButton_iPhoneX;
    engine::Ref<engine::GameObject> _currentPauseButtonObject;
    engine::Ref<engine::Button> _currentPuaseButton;
    engine::Ref<engine::RectTransform> _pauseButtonRoot;
    engine::Ref<engine::Template> _flagMenu;
    engine::Ref<engine::RectTransform> _flagMenuRoot;
    engine::Ref<UIFlagMenu> _lastFlagMenu;
    bool _enableEscapeButton = true;
};

}  // namespace Quillon::Dunmere
