// The button that opens the main menu's settings panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class UISettingsButton : public engine::Component {
public:
    void OnButtonClick();

    static void Reflect(engine::TypeBuilder<UISettingsButton>& t);

private:
    engine::Ref<engine::GameObject> _settingsMenu;
};

}  // namespace Quillon::Dunmere
