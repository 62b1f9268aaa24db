#include "engine/ui/ButtonShortcut.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace engine {

void ButtonShortcut::Update() {
    const KeyCode key = KeyCodeFromName(_key);
    Button* button = GetComponent<Button>();
    if (key == KeyCode::None || !button) {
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
}

ENGINE_REGISTER_COMPONENT(ButtonShortcut);

}  // namespace engine
