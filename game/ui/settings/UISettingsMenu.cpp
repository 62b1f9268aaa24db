/*
 * Connects the settings panel's controls to stored preferences and to the running game. Start
 * fills the controls from what is stored, and after that each press or slider change stores its
 * new value first and then updates the switch, the audio or the letters. The tutorial and return
 * buttons only set triggers; leaving the scene and hiding the panel are separate operations for
 * the animations to call. Missing references are logged and the step that needs them is skipped,
 * so the other controls go on working.
 */
#include "game/ui/settings/UISettingsMenu.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VolumePercent.h"
#include "game/common/SceneNames.h"
#include "game/data/PrefsKeys.h"
#include "game/data/SystemLanguage.h"
#include "game/localization/Localization.h"
#include "game/ui/common/MenuAnimatorNames.h"

namespace Quillon::Dunmere {

using Names = MenuAnimatorNames;

namespace {

// Looks the manager up afresh on each call and logs its absence under the caller's type and name.
// Callers still have to check for null.
AudioManager* SceneAudio(const engine::Component& from) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        engine::Debug::LogError(engine::Format("{} on '{}': no AudioManager in the scene",
                                               from.TypeName(), from.name()));
    return audio;
}

}  // namespace

void UISettingsMenu::Start() {
    const int stored = engine::PlayerPrefs::GetInt(PrefsKeys::SystemLanguage, 0);
    // Only the member is corrected below; the preference keeps its bad value until a language
    // button stores a new one.
    _currentLanguageIndex = stored;
    // Stepping on from a value that names no language could store another such value.
    if (stored < 0 || stored >= SystemLanguageCount) {
        engine::Debug::LogError(engine::Format(
            "UISettingsMenu on '{}': the stored \"{}\" {} names no language; English is shown",
            name(), PrefsKeys::SystemLanguage, stored));
        _currentLanguageIndex = static_cast<int>(SystemLanguage::English);
    }
    // The switches are set before the audio lookup, because that lookup can end Start early.
    // Without a settings holder a switch shows off.
    if (UIToggleSwitch* jumpArc = _jumpArcSwitch.Get()) {
        const GameSettingsDataHolder* settings = Settings();
        jumpArc->Show(settings && settings->JumpArc());
    }
    if (UIToggleSwitch* ghost = _ghostSwitch.Get()) {
        const GameSettingsDataHolder* settings = Settings();
        ghost->Show(settings && settings->Ghost());
    }
    const AudioManager* audio = SceneAudio(*this);
    if (!audio) return;
    // Showing the stored volumes is no change: nothing is stored and no sample plays.
    if (engine::Slider* music = _musicVolumeSlider.Get())
        music->SetValueWithoutNotify(audio->MusicVolume() * 100);
    // The manager holds volumes as fractions and the sliders show percents, so 0.7 appears as 70.
    if (engine::Slider* sound = _soundVolumeSlider.Get())
        sound->SetValueWithoutNotify(audio->SoundVolume() * 100);
}

void UISettingsMenu::PressNextLanguageButton() {
    // The remainder wraps the last language round to the first: with five languages, index 4 gives
    // 5 % 5 = 0.
    StoreLanguage((_currentLanguageIndex + 1) % SystemLanguageCount);
}

void UISettingsMenu::PressPreviousLanguageButton() {
    // In C++ the remainder of a negative number is negative or zero, so stepping back from index 0
    // gives -1, and adding the five languages makes it 4.
    int r = (_currentLanguageIndex - 1) % SystemLanguageCount;
    if (r < 0) r += SystemLanguageCount;
    StoreLanguage(r);
}

// Both language buttons end here with an index already wrapped into range. The member and the
// preference change together, so the next step starts from what is stored. The letters of the new
// language are prepared last, from the same index.
void UISettingsMenu::StoreLanguage(int index) {
    _currentLanguageIndex = index;
    engine::PlayerPrefs::SetInt(PrefsKeys::SystemLanguage, index);
    Localization::PrepareLetters(
        Localization::FromStored(index, "UISettingsMenu on '" + name() + "'"));
}

// Returns null after logging when the holder is not set, so each caller checks before reading or
// storing.
GameSettingsDataHolder* UISettingsMenu::Settings() const {
    GameSettingsDataHolder* settings = _gameSettings.Get();
    if (!settings)
        engine::Debug::LogError(
            engine::Format("UISettingsMenu on '{}': _gameSettings is not set", name()));
    return settings;
}

void UISettingsMenu::PressJumpArcButton() {
    GameSettingsDataHolder* settings = Settings();
    if (!settings) return;
    // From what is stored, not from the look: a damaged value reads as off, and the
    // press turns it on and mends it.
    const bool on = !settings->JumpArc();
    // Stored before the switch is looked up, so the press takes effect even when there is no
    // switch to show it.
    settings->SetJumpArc(on);
    if (UIToggleSwitch* jumpArc = _jumpArcSwitch.Get()) {
        jumpArc->Show(on);
    } else {
        engine::Debug::LogError(
            engine::Format("UISettingsMenu on '{}': _jumpArcSwitch is not set", name()));
    }
}

void UISettingsMenu::PressGhostButton() {
    GameSettingsDataHolder* settings = Settings();
    if (!settings) return;
    // From what is stored: a damaged value reads as the default, and the press mends it.
    const bool on = !settings->Ghost();
    // As with the jump arc, the choice is stored whether or not a switch can show it.
    settings->SetGhost(on);
    if (UIToggleSwitch* ghost = _ghostSwitch.Get()) {
        ghost->Show(on);
    } else {
        engine::Debug::LogError(
            engine::Format("UISettingsMenu on '{}': _ghostSwitch is not set", name()));
    }
}

void UISettingsMenu::PressTutorialButton() {
    SetTrigger(Names::Trigger::TutorialButton);
}

void UISettingsMenu::PressReturnButton() {
    SetTrigger(Names::Trigger::ReturnButton);
}

// The field name is passed in only for the log lines. Callers treat a negative result as no slider
// and leave before storing anything, so -1 must not reach the preferences.
int UISettingsMenu::SliderPercent(const engine::Slider* slider, const char* field) const {
    if (!slider) {
        engine::Debug::LogError(
            engine::Format("UISettingsMenu on '{}': {} is not set", name(), field));
        return -1;
    }
    // The slider's value is turned into a whole percent first and then clamped; the two texts tell
    // Clamp which value it was given and by whom.
    return VolumePercent::Clamp(VolumePercent::FromSliderValue(slider->value()),
                                engine::Format("the value of {}", field),
                                engine::Format("UISettingsMenu on '{}'", name()));
}

void UISettingsMenu::SetMusicVolume() {
    const int percent = SliderPercent(_musicVolumeSlider.Get(), "_musicVolumeSlider");
    if (percent < 0) return;
    // The percent is stored before the manager is looked up, so the player's choice is kept even
    // in a scene without one.
    engine::PlayerPrefs::SetInt(PrefsKeys::MusicVolume, percent);
    AudioManager* audio = SceneAudio(*this);
    if (!audio) return;
    // The manager takes a fraction, so 70 becomes 0.7. This has to come before
    // SetCurrentBgmVolume, which reads the volume back from the manager and would otherwise apply
    // the old one.
    audio->SetMusicVolume(percent * 0.01f);
    SetCurrentBgmVolume();
}

void UISettingsMenu::SetSoundVolume() {
    const int percent = SliderPercent(_soundVolumeSlider.Get(), "_soundVolumeSlider");
    if (percent < 0) return;
    engine::PlayerPrefs::SetInt(PrefsKeys::SoundVolume, percent);
    // No playing source is adjusted here, unlike for music; the new volume only goes to the
    // manager.
    if (AudioManager* audio = SceneAudio(*this)) audio->SetSoundVolume(percent * 0.01f);
}

// Applies the manager's music volume to the source in _bgm. It takes no value from the slider, so
// it can also be called on its own. The manager is looked up before the _bgm check, so both are
// logged when both are missing.
void UISettingsMenu::SetCurrentBgmVolume() {
    engine::AudioSource* bgm = _bgm.Get();
    const AudioManager* audio = SceneAudio(*this);
    if (!bgm) {
        engine::Debug::LogError(
            engine::Format("UISettingsMenu on '{}': no _bgm to set the music volume of", name()));
        return;
    }
    if (audio) bgm->SetVolume(audio->MusicVolume());
}

void UISettingsMenu::SpawnSoundVolumeSFX() {
    if (!_soundVolumeSFX) {
        engine::Debug::LogError(
            engine::Format("UISettingsMenu on '{}' has no _soundVolumeSFX to play", name()));
        return;
    }
    // A drag changes the value every frame: one sample at a time makes a steady tick
    // instead of a pile of overlapping copies.
    if (engine::GameObject* last = _lastSoundVolumeSFX.Get()) {
        // The source may sit on a child of the spawned object. If none is found, or it has
        // stopped, a new sample is spawned.
        const auto* source = last->GetComponentInChildren<engine::AudioSource>();
        if (source && source->isPlaying()) return;
    }
    // Remembering the new copy is what lets the next call see whether it still sounds.
    _lastSoundVolumeSFX =
        engine::Instantiate(*_soundVolumeSFX, engine::Vector3(), engine::Vector3());
}

void UISettingsMenu::DeactiveSettingsMenu() {
    DeactivateObject(_settingsMenu.Get(), "_settingsMenu");
}

void UISettingsMenu::LoadSceneTutorial() {
    LeaveFor(SceneNames::Tutorial);
}

// Empty entries in the list are passed over and count as closed.
bool UISettingsMenu::AnySubMenuOpen() const {
    for (const auto& menu : _subMenuList)
        if (menu && menu->activeSelf()) return true;
    return false;
}

// The back key acts as the return button only while the panel is in its standby state and no
// sub-menu is open. During other animation states the key is ignored, so it cannot set the return
// trigger in the middle of them.
void UISettingsMenu::Update() {
    if (!BackKeyDown(true) || !IsInState(Names::State::SettingsMenuStandby) || AnySubMenuOpen())
        return;
    PressReturnButton();
    // PressReturnButton only sets the trigger, so the key press has to ask for the button sound
    // itself.
    PlayButtonSound();
}

void UISettingsMenu::Reflect(engine::TypeBuilder<UISettingsMenu>& t) {
    t.Base<UIMenuPanel>();
    t.Field("_settingsMenu", &UISettingsMenu::_settingsMenu);
    t.Field("_musicVolumeSlider", &UISettingsMenu::_musicVolumeSlider);
    t.Field("_soundVolumeSlider", &UISettingsMenu::_soundVolumeSlider);
    t.Field("_bgm", &UISettingsMenu::_bgm);
    t.Field("_soundVolumeSFX", &UISettingsMenu::_soundVolumeSFX);
    t.Field("_subMenuList", &UISettingsMenu::_subMenuList);
    t.Field("_gameSettings", &UISettingsMenu::_gameSettings);
    t.Field("_jumpArcSwitch", &UISettingsMenu::_jumpArcSwitch);
    t.Field("_ghostSwitch", &UISettingsMenu::_ghostSwitch);
    t.Operation("PressNextLanguageButton", &UISettingsMenu::PressNextLanguageButton);
    t.Operation("PressPreviousLanguageButton", &UISettingsMenu::PressPreviousLanguageButton);
    t.Operation("PressJumpArcButton", &UISettingsMenu::PressJumpArcButton);
    t.Operation("PressGhostButton", &UISettingsMenu::PressGhostButton);
    t.Operation("PressTutorialButton", &UISettingsMenu::PressTutorialButton);
    t.Operation("PressReturnButton", &UISettingsMenu::PressReturnButton);
    t.Operation("SetMusicVolume", &UISettingsMenu::SetMusicVolume);
    t.Operation("SetSoundVolume", &UISettingsMenu::SetSoundVolume);
    t.Operation("SetCurrentBgmVolume", &UISettingsMenu::SetCurrentBgmVolume);
    t.Operation("SpawnSoundVolumeSFX", &UISettingsMenu::SpawnSoundVolumeSFX);
    t.Operation("DeactiveSettingsMenu", &UISettingsMenu::DeactiveSettingsMenu);
    t.Operation("LoadSceneTutorial", &UISettingsMenu::LoadSceneTutorial);
}

ENGINE_REGISTER_COMPONENT(UISettingsMenu);

}  // namespace Quillon::Dunmere
