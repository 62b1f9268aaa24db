/*
 * Runs the title scene, with PlayerPrefs as the state its steps share. Awake stores the device
 * profile and the open first level and shows a decoration; Start then tells the main animator
 * whether a language was ever chosen. SetLanguage stores the choice before the subtitle is read
 * back from it and the animators move on. Starting takes two separate operations: PressStartButton
 * only fires the animation trigger, and LoadNextScene picks and loads the scene.
 */
#include "game/title/TitleCore.h"

#include <algorithm>
#include <array>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/services/Device.h"
#include "engine/services/Haptics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/common/SceneNames.h"
#include "game/data/PrefsKeys.h"
#include "game/localization/Localization.h"
#include "game/ui/common/UISceneLoadRequest.h"

namespace Quillon::Dunmere {

namespace {

constexpr int kTargetFrameRate = 60;
// The level that every title start keeps open, so a new player can always play.
constexpr const char* kFirstLevel = "L01S01";
// Lies outside the valid language values 0 to 4, so an unset preference can be told apart from a
// stored language.
constexpr int kNoLanguageChosen = -1;
// Where the main animation rests while a tap starts the game.
constexpr const char* kStandbyState = "Title_Standby";

// The two lists are independent: a model may be in both, as "iPhone10,3" is, or only in the haptic
// one, as "iPhone9,1" is.
constexpr std::array<const char*, 6> kNotchedModels = {"iPhone10,3", "iPhone10,6", "iPhone11,2",
                                                       "iPhone11,4", "iPhone11,6", "iPhone11,8"};
constexpr std::array<const char*, 14> kHapticModels = {
    "iPhone9,1",  "iPhone9,2",  "iPhone9,3",  "iPhone9,4",  "iPhone10,1",
    "iPhone10,2", "iPhone10,3", "iPhone10,4", "iPhone10,5", "iPhone10,6",
    "iPhone11,2", "iPhone11,4", "iPhone11,6", "iPhone11,8"};

template <size_t N>
bool Listed(const std::array<const char*, N>& models, const std::string& model) {
    // With a std::string on the left, == compares characters rather than pointers. The match is
    // exact, so a model absent from the list is simply not found.
    return std::any_of(models.begin(), models.end(), [&](const char* m) { return model == m; });
}

void Activate(const engine::Ref<engine::GameObject>& object) {
    if (object) object->SetActive(true);
}

}  // namespace

TitleCore::DeviceProfile TitleCore::ProfileOf(const std::string& deviceModel) {
    // "iPhone10,3" gives "iPhoneXLike" and true, "iPhone9,1" gives "Others" and true, and an
    // unknown or empty model gives "Others" and false.
    return {Listed(kNotchedModels, deviceModel) ? "iPhoneXLike" : "Others",
            Listed(kHapticModels, deviceModel)};
}

engine::GameObject* TitleCore::Subtitle(SystemLanguage language) const {
    switch (language) {
        case SystemLanguage::繁體中文:
            return _subtitleCHT.Get();
        case SystemLanguage::简体中文:
            return _subtitleCHS.Get();
        case SystemLanguage::日本語:
            return _subtitleJP.Get();
        case SystemLanguage::한국어:
            return _subtitleKo.Get();
        case SystemLanguage::English:
            break;
    }
    return nullptr;
}

void TitleCore::Awake() {
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    engine::Input::SetGyroEnabled(false);
    // Written again on each Awake, so whatever was stored for this level before is replaced by 0,
    // meaning not locked.
    engine::PlayerPrefs::SetInt(std::string(kFirstLevel) + PrefsKeys::IsLockedSuffix, 0);
    ActiveTree();
    CheckDevice();
}

void TitleCore::Start() {
    const bool firstTime = engine::PlayerPrefs::GetInt(PrefsKeys::SystemLanguage,
                                                       kNoLanguageChosen) == kNoLanguageChosen;
    if (_mainAnimator)
        _mainAnimator->SetBool("FirstTimePlay", firstTime);
    else
        engine::Debug::LogError("TitleCore on '" + name() + "' has no _mainAnimator");
    // A first-time player has no language yet, so the subtitle waits until SetLanguage has stored
    // one and shows it from there.
    if (!firstTime) ActiveSubTitle();
}

void TitleCore::PressStartButton() {
    SetTrigger(_mainAnimator, "_mainAnimator", "StartButton");
}

void TitleCore::LoadNextScene() {
    // A missing entry reads as 0 and counts as never played, which leads to the tutorial; any
    // other value leads to the main menu.
    const bool playedBefore = engine::PlayerPrefs::GetInt(PrefsKeys::LastPlayedLevel, 0) != 0;
    const std::string next = playedBefore ? SceneNames::MainMenu : SceneNames::Tutorial;
    // The start animation has faded to dark: a scene that does not load brings the
    // title back to where a tap starts again, instead of leaving the player in the dark.
    UISceneLoadRequest::Load(*this, next, [this, next] {
        // The callback holds its own copy of next, because the local string is gone once
        // LoadNextScene has returned.
        if (_mainAnimator) _mainAnimator->Play(kStandbyState);
        engine::Debug::Log("TitleCore on '" + name() + "': '" + next +
                           "' did not load; the title waits for another start");
    });
}

void TitleCore::ActiveLanguageSettings() {
    if (_canvasLanguageSettings)
        _canvasLanguageSettings->SetActive(true);
    else
        engine::Debug::LogError("TitleCore on '" + name() + "' has no _canvasLanguageSettings");
}

void TitleCore::SetLanguage(int value) {
    if (value < 0 || value >= SystemLanguageCount) {
        engine::Debug::LogError(engine::Format(
            "TitleCore.SetLanguage({}) names no language (0 to 4); English is stored", value));
        // An invalid value, such as 5, still completes the settings step: it is swapped for
        // English and both triggers below fire, so the player is not held on the language screen.
        value = static_cast<int>(SystemLanguage::English);
    }
    engine::PlayerPrefs::SetInt(PrefsKeys::SystemLanguage, value);
    // Has to follow the SetInt above, because ActiveSubTitle takes no argument and reads the
    // language back from the preferences.
    ActiveSubTitle();
    SetTrigger(_languageSettingsAnimator, "_languageSettingsAnimator", "Next");
    SetTrigger(_mainAnimator, "_mainAnimator", "LanguageSettingsDone");
}

void TitleCore::ActiveTree() {
    // Checked first because the fallback to decoration 0 further down needs at least one entry.
    if (_tree.empty()) {
        engine::Debug::LogError("TitleCore on '" + name() + "' has no _tree decoration to show");
        return;
    }
    int index = engine::PlayerPrefs::GetInt(PrefsKeys::GameEnded, 0);
    // With two decorations, 0 and 1 are accepted, while a stored 2 or -1 falls back to 0. The
    // negative test also keeps the cast to size_t below from wrapping to a huge index.
    if (index < 0 || index >= static_cast<int>(_tree.size())) {
        engine::Debug::LogError(engine::Format(
            "Stored GameEnded {} is outside the title's {} decorations; showing decoration 0",
            index, _tree.size()));
        index = 0;
    }
    // Only switches the chosen decoration on and leaves the others as the scene has them; an
    // unassigned entry is passed over silently.
    Activate(_tree[static_cast<size_t>(index)]);
}

void TitleCore::ActiveSubTitle() {
    // Only shows: a subtitle already on screen stays, English has none.
    const int stored = engine::PlayerPrefs::GetInt(PrefsKeys::SystemLanguage, 0);
    // FromStored turns the raw number into a language; the text passed with it names this
    // component.
    const SystemLanguage language =
        Localization::FromStored(stored, "TitleCore on '" + name() + "'");
    // The language's letters are on their way before its first text asks for them.
    Localization::PrepareLetters(language);
    if (engine::GameObject* subtitle = Subtitle(language)) subtitle->SetActive(true);
}

void TitleCore::CheckDevice() {
    const DeviceProfile profile = ProfileOf(engine::SystemInfo::DeviceModel());
    engine::Debug::Log(profile.modelType);
    engine::PlayerPrefs::SetString(PrefsKeys::DeviceModelType, profile.modelType);
    // A phone browser names no model, but may lend its vibration motor.
    const bool taptic = profile.tapticSupported || engine::Haptics::HasBuiltInMotor();
    // Stored as 1 or 0 because the flag is kept as an integer preference. The motor is queried
    // only when the model list has not already said yes.
    engine::PlayerPrefs::SetInt(PrefsKeys::TapticSupported, taptic ? 1 : 0);
}

// Fires a trigger on an animator that may be unassigned; field serves only to name the missing
// reference in the log.
void TitleCore::SetTrigger(const engine::Ref<engine::Animator>& animator, const char* field,
                           const char* trigger) {
    if (animator)
        animator->SetTrigger(trigger);
    else
        engine::Debug::LogError("TitleCore on '" + name() + "' has no " + field);
}

void TitleCore::Reflect(engine::TypeBuilder<TitleCore>& t) {
    t.Field("_mainAnimator", &TitleCore::_mainAnimator);
    t.Field("_languageSettingsAnimator", &TitleCore::_languageSettingsAnimator);
    t.Field("_canvasLanguageSettings", &TitleCore::_canvasLanguageSettings);
    t.Field("_subtitleCHT", &TitleCore::_subtitleCHT);
    t.Field("_subtitleCHS", &TitleCore::_subtitleCHS);
    t.Field("_subtitleJP", &TitleCore::_subtitleJP);
    t.Field("_subtitleKo", &TitleCore::_subtitleKo);
    t.Field("_tree", &TitleCore::_tree);
    t.Operation("PressStartButton", &TitleCore::PressStartButton);
    t.Operation("LoadNextScene", &TitleCore::LoadNextScene);
    t.Operation("ActiveLanguageSettings", &TitleCore::ActiveLanguageSettings);
    t.Operation("SetLanguage", &TitleCore::SetLanguage);
}

ENGINE_REGISTER_COMPONENT(TitleCore);

}  // namespace Quillon::Dunmere
