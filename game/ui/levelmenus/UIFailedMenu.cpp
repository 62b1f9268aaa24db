/*
 * Lets the back key quit from the failed menu, but only while its animator is in the standby
 * state, and gives the animations an operation that switches the menu object off.
 */
#include "game/ui/levelmenus/UIFailedMenu.h"

#include "game/ui/common/MenuAnimatorNames.h"

namespace Quillon::Dunmere {

using Names = MenuAnimatorNames;

void UIFailedMenu::DeactiveFailedMenu() {
    DeactivateObject(_failedMenu.Get(), "_failedMenu");
}

void UIFailedMenu::Update() {
    QuitOnBackKeyIn(Names::State::FailedMenuStandby);
}

void UIFailedMenu::Reflect(engine::TypeBuilder<UIFailedMenu>& t) {
    t.Base<UIInLevelMenu>();
    t.Field("_failedMenu", &UIFailedMenu::_failedMenu);
    t.Operation("DeactiveFailedMenu", &UIFailedMenu::DeactiveFailedMenu);
}

ENGINE_REGISTER_COMPONENT(UIFailedMenu);

}  // namespace Quillon::Dunmere
