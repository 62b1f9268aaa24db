// Shows or hides one panel from a button's click list, for the screens that
// no menu opens itself: the about panel, the temporary menu and the
// background test, each reached from the settings panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class UIPanelSwitch : public engine::Component {
public:
    void ShowPanel();
    void HidePanel();
    engine::GameObject* Panel() const { return _panel.Get(); }

    static void Reflect(engine::TypeBuilder<UIPanelSwitch>& t);

private:
    void SetPanelActive(bool active);

    engine::Ref<engine::GameObject> _panel;
};

}  // namespace Quillon::Dunmere
