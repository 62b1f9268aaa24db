/*
 * Registers the about panel, with its reflected members taken from UITempPanel.
 */
#include "game/ui/settings/UITempAboutMenu.h"

namespace Quillon::Dunmere {

void UITempAboutMenu::Reflect(engine::TypeBuilder<UITempAboutMenu>& t) {
    t.Base<UITempPanel>();
}

ENGINE_REGISTER_COMPONENT(UITempAboutMenu);

}  // namespace Quillon::Dunmere
