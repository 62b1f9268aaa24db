/*
 * Creates and tracks the level's pause button and flag menus, and answers the back key.
 * CreatePauseButton picks a template by the stored device profile and keeps references to the
 * copy, which ClearPauseButton, SetPauseButtonInteractable and Update then use. The pause button
 * also acts as the gate for the back key: without a usable one the key does nothing. Awake
 * publishes this instance and OnDestroy withdraws it.
 */
#include "game/ui/levelmenus/UIGameMenuManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/common/UniqueInstance.h"
#include "game/data/PrefsKeys.h"
#include "game/input/InputManager.h"
#include "game/level/TimeManager.h"
#include "game/ui/common/UIButtonSound.h"
#include "game/ui/levelmenus/UIFlagMenu.h"

namespace Quillon::Dunmere {

namespace {
constexpr const char* kNotchedProfile = "iPhoneXLike";

// An unset menu reference counts as closed. Only the menu's own active flag is read, not that of
// its parents.
bool IsOpen(const engine::Ref<engine::GameObject>& menu) {
    return menu && menu->activeSelf();
}
}  // namespace

// The profile is read again at each call and must match exactly. UIFlagMenu asks the same
// question, so the button and the menu agree on the layout.
bool UIGameMenuManager::UsesNotchedLayout() {
    return engine::PlayerPrefs::GetString(PrefsKeys::DeviceModelType, "") == kNotchedProfile;
}

void UIGameMenuManager::CreatePauseButton() {
    const bool notched = UsesNotchedLayout();
    const engine::Template* original = notched ? _pauseButton_iPhoneX.Get() : _pauseButton.Get();
    if (!original || !_pauseButtonRoot) {
        // Names the first thing missing: the template for the chosen layout, or else the root. One
        // layout's template does not stand in for the other.
        engine::Debug::LogError(
            engine::Format("UIGameMenuManager on '{}': no {} to spawn the pause button", name(),
                           original  ? "_pauseButtonRoot"
                           : notched ? "_pauseButton_iPhoneX"
                                     : "_pauseButton"));
        return;
    }
    // Two live buttons would leave one that nothing can switch off or remove.
    if (_currentPauseButtonObject) {
        engine::Debug::LogError(engine::Format(
            "UIGameMenuManager on '{}': a pause button already exists; replacing it", name()));
        ClearPauseButton();
    }
    engine::GameObject* copy = engine::Instantiate(*original, &_pauseButtonRoot->transform());
    // The object and its Button are kept apart, so a copy without a Button on its root can still
    // be removed by ClearPauseButton. It just cannot be switched or open the pause menu by key.
    _currentPauseButtonObject = copy;
    _currentPuaseButton = copy ? copy->GetComponent<engine::Button>() : nullptr;
    if (copy && !_currentPuaseButton)
        engine::Debug::LogError(engine::Format(
            "UIGameMenuManager on '{}': the pause button '{}' has no Button on its root", name(),
            copy->name()));
}

void UIGameMenuManager::ClearPauseButton() {
    if (engine::GameObject* button = _currentPauseButtonObject.Get()) engine::Destroy(button);
    // Both references are dropped at once, so from here on the back key and
    // SetPauseButtonInteractable find no button. Calling this with no button present is harmless.
    _currentPauseButtonObject = nullptr;
    _currentPuaseButton = nullptr;
}

void UIGameMenuManager::SetPauseButtonInteractable(bool interactable) {
    if (engine::Button* button = _currentPuaseButton.Get()) button->SetInteractable(interactable);
}

void UIGameMenuManager::CreateFlagMenu() {
    if (!_flagMenu || !_flagMenuRoot) {
        engine::Debug::LogError(
            engine::Format("UIGameMenuManager on '{}': no {} to open the flag menu", name(),
                           _flagMenu ? "_flagMenuRoot" : "_flagMenu"));
        return;
    }
    engine::GameObject* copy = engine::Instantiate(*_flagMenu, &_flagMenuRoot->transform());
    UIFlagMenu* menu = copy ? copy->GetComponent<UIFlagMenu>() : nullptr;
    // Only the newest menu is remembered; earlier ones stay open and close by themselves. If the
    // copy lacks a UIFlagMenu this becomes null.
    _lastFlagMenu = menu;
    const InputManager* input = InputManager::Instance();
    const std::optional<engine::Vector2> finger =
        input ? input->DragReleasePosition() : std::nullopt;
    // Placing the menu right after it is created lets its Start see that it was placed and skip
    // the notch offset. Without a release position it keeps the template's place.
    if (menu && finger) menu->PlaceAt(*finger);
}

bool UIGameMenuManager::AnyMenuOpen() const {
    return IsOpen(_gamePauseMenu) || IsOpen(_gameFailedMenu) || IsOpen(_gameCompletedMenu);
}

void UIGameMenuManager::Update() {
    if (!_enableEscapeButton) return;
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) &&
        !engine::Input::GetKeyDown(engine::KeyCode::Menu))
        return;
    const engine::Button* button = _currentPuaseButton.Get();
    // A hidden or disabled pause button blocks the key too, and so does an open pause, failed or
    // completed menu, so a second press does not stop time again.
    if (!button || !button->interactable() || AnyMenuOpen()) return;
    // Time stops before the menu is shown. If there is no TimeManager the error is logged and the
    // menu opens all the same.
    if (TimeManager* time = TimeManager::Instance())
        time->SetTimeScaleToZero();
    else
        engine::Debug::LogError(engine::Format(
            "UIGameMenuManager on '{}': no TimeManager in the scene to stop time", name()));
    if (engine::GameObject* pause = _gamePauseMenu.Get()) pause->SetActive(true);
    UIButtonSound::Play(*this);
}

void UIGameMenuManager::Awake() {
    // Each instance overwrites the shared slot, so the last to wake holds it; Start then has the
    // slot checked against this instance.
    UniqueInstanceOf<UIGameMenuManager>() = this;
    BindCurrent(this);
}

void UIGameMenuManager::Start() {
    CheckUniqueInstance(UniqueInstanceOf<UIGameMenuManager>(), this);
}

void UIGameMenuManager::OnDestroy() {
    // Undoes both registrations made in Awake, the shared slot and the current binding.
    ReleaseUniqueInstance(UniqueInstanceOf<UIGameMenuManager>(), this);
    ReleaseCurrent(this);
}

// The current pause button and the last flag menu are not listed, since they are filled at run
// time by the create methods.
void UIGameMenuManager::Reflect(engine::TypeBuilder<UIGameMenuManager>& t) {
    t.Field("_gameCompletedMenu", &UIGameMenuManager::_gameCompletedMenu);
    t.Field("_gameCompletedMenuBackground", &UIGameMenuManager::_gameCompletedMenuBackground);
    t.Field("_gameFailedMenu", &UIGameMenuManager::_gameFailedMenu);
    t.Field("_gamePauseMenu", &UIGameMenuManager::_gamePauseMenu);
    t.Field("_pauseButton", &UIGameMenuManager::_pauseButton);
    t.Field("_pauseButton_iPhoneX", &UIGameMenuManager::_pauseButton_iPhoneX);
    t.Field("_pauseButtonRoot", &UIGameMenuManager::_pauseButtonRoot);
    t.Field("_flagMenu", &UIGameMenuManager::_flagMenu);
    t.Field("_flagMenuRoot", &UIGameMenuManager::_flagMenuRoot);
    t.Field("_enableEscapeButton", &UIGameMenuManager::_enableEscapeButton);
    t.Operation("CreatePauseButton", &UIGameMenuManager::CreatePauseButton);
    t.Operation("ClearPauseButton", &UIGameMenuManager::ClearPauseButton);
    t.Operation("SetPauseButtonInteractable", &UIGameMenuManager::SetPauseButtonInteractable);
    t.Operation("CreateFlagMenu", &UIGameMenuManager::CreateFlagMenu);
}

ENGINE_REGISTER_COMPONENT(UIGameMenuManager);

}  // namespace Quillon::Dunmere
