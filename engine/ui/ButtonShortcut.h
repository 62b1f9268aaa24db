// A key that presses a button, for buttons a player without a pointer reaches
// by a key of their own (the back key on a skip button, say). The button is
// the one on its object, or the one it names, for a button placed from a
// template that cannot take another component.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace engine {

class Button;

class ButtonShortcut : public Component {
public:
    const std::string& key() const { return _key; }
    void SetKey(const std::string& key) { _key = key; }
    void SetButton(Button* button);

    void Update() override;

    static void Reflect(TypeBuilder<ButtonShortcut>& t);

private:
    std::string _key = "Escape";
    Ref<Button> _button;
    bool _reported = false;
};

}  // namespace engine
