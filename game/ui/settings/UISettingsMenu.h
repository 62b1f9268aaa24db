// The main menu's settings panel: the interface language stepped through the
// five languages, music and sound volume as percent sliders that take effect
// at once, the jump arc assist switched on and off, the way to the tutorial,
// and the return.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"
#include "engine/ui/Slider.h"
#include "game/data/GameSettingsDataHolder.h"
#include "game/ui/common/UIMenuPanel.h"
#include "game/ui/common/UIToggleSwitch.h"

namespace Quillon::Dunmere {

class UISettingsMenu : public UIMenuPanel {
public:
    // Only step and store the language; the scene calls UIMainMenu::ChangeLanguage from
    // the same press, so that the texts follow.
    void PressNextLanguageButton();
    void PressPreviousLanguageButton();
    // Turns the jump arc assist over and stores it; the next player spawned reads it.
    void PressJumpArcButton();
    void PressGhostButton();
    void PressTutorialButton();
    void PressReturnButton();

    // Bound to the sliders' value changes.
    void SetMusicVolume();
    void SetSoundVolume();
    void SetCurrentBgmVolume();
    // The sample that lets the player hear the new sound volume; while the last one
    // still sounds no other is spawned.
    void SpawnSoundVolumeSFX();

    // Called by the panel's animations.
    void DeactiveSettingsMenu();
    void LoadSceneTutorial();

    int CurrentLanguageIndex() const { return _currentLanguageIndex; }
    // The panels opened over this one, which take the back key while open.
    const std::vector<engine::Ref<engine::GameObject>>& SubMenuList() const { return _subMenuList; }

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<UISettingsMenu>& t);

private:
    void StoreLanguage(int index);
    // The slider's value as a percent to store, or -1 (with an error line) without a slider.
    int SliderPercent(const engine::Slider* slider, const char* field) const;
    bool AnySubMenuOpen() const;
    GameSettingsDataHolder* Settings() const;

    engine::Ref<engine::GameObject> _settingsMenu;
    engine::Ref<engine::Slider> _musicVolumeSlider;
    engine::Ref<engine::Slider> _soundVolumeSlider;
    engine::Ref<engine::AudioSource> _bgm;
    engine::Ref<engine::Template> _soundVolumeSFX;
    engine::Ref<GameSettingsDataHolder> _gameSettings;
    engine::Ref<UIToggleSwitch> _jumpArcSwitch;
    engine::Ref<UIToggleSwitch> _ghostSwitch;
    int _currentLanguageIndex = 0;
    // Screens opened over the panel (about, temporary menu, background test): while one
    // is open the back key is its own, and the panel beneath ignores it.
    std::vector<engine::Ref<engine::GameObject>> _subMenuList;
    engine::Ref<engine::GameObject> _lastSoundVolumeSFX;
};

}  // namespace Quillon::Dunmere
