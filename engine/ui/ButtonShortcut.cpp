/*
 * Each frame the stored key name is turned into a key code, the button to act on is looked up, and
 * it is pressed on the frame the key goes down.
 */
#include "engine/ui/ButtonShortcut.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace engine {

void ButtonShortcut::SetButton(Button* button) {
    _button = button;
}

void ButtonShortcut::Update() {
    const KeyCode key = KeyCodeFromName(_key);
    Button* button = _button ? _button.Get() : GetComponent<Button>();
    if (key == KeyCode::None || !button) {
        // The flag is never cleared, so a component logs one error at most, even if its setup is
        // put right and fails again later.
        if (!_reported)
            Debug::LogError("ButtonShortcut on '" + gameObject().name() + "': " +
                            (button ? "no key named '" + _key + "'" : std::string("no Button")));
        _reported = true;
        return;
    }
    if (Input::GetKeyDown(key)) button->Press();
}

void ButtonShortcut::Reflect(TypeBuilder<ButtonShortcut>& t) {
    t.Field("key", &ButtonShortcut::_key);
    t.Field("button", &ButtonShortcut::_button);
}

ENGINE_REGISTER_COMPONENT(ButtonShortcut);

}  // namespace engine
