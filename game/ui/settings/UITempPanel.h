// What the temporary menu and the about panel share: a panel that closes on
// its return button, and on the back key while it rests in its standby state.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "game/ui/common/UIMenuPanel.h"

namespace Quillon::Dunmere {

class UITempPanel : public UIMenuPanel {
public:
    void PressReturnButton();
    // Called by the panel's animation after "ReturnButton".
    void DeactiveTempMenu();

    void Update() override;

    static void Reflect(engine::TypeBuilder<UITempPanel>& t);

protected:
    explicit UITempPanel(const char* standbyState) : _standbyState(standbyState) {}

private:
    const char* _standbyState;
    engine::Ref<engine::GameObject> _tempMenu;
};

}  // namespace Quillon::Dunmere
