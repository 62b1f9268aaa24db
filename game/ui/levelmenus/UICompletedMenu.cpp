#include "game/ui/levelmenus/UICompletedMenu.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/ui/common/MenuAnimatorNames.h"

namespace Quillon::Dunmere {

using Names = MenuAnimatorNames;

void UICompletedMenu::PressNextLevelButton() {
    SetTrigger(Names::Trigger::NextLevelButton);
}

// Level scenes stand in the build order in catalogue order; what follows the
// last level is build data, and with nothing there the menu opens again.
void UICompletedMenu::GoToNextLevel() {
    RecoverTimeScale();
    LeaveFor(engine::SceneManager::GetActiveScene().buildIndex() + 1);
}

void UICompletedMenu::DeactiveBackground() {
    DeactivateObject(_menuBackground.Get(), "_menuBackground");
}

void UICompletedMenu::DeactiveCompeletedMenu() {
    DeactivateObject(_compeletedMenu.Get(), "_compeletedMenu");
}

void UICompletedMenu::Update() {
    QuitOnBackKeyIn(Names::State::CompletedMenuStandby);
}

void UICompletedMenu::Reflect(engine::TypeBuilder<UICompletedMenu>& t) {
    t.Base<UIInLevelMenu>();
    t.Field("_compeletedMenu", &UICompletedMenu::_compeletedMenu);
    t.Field("_menuBackground", &UICompletedMenu::_menuBackground);
    t.Operation("PressNextLevelButton", &UICompletedMenu::PressNextLevelButton);
    t.Operation("GoToNextLevel", &UICompletedMenu::GoToNextLevel);
    t.Operation("DeactiveBackground", &UICompletedMenu::DeactiveBackground);
    t.Operation("DeactiveCompeletedMenu", &UICompletedMenu::DeactiveCompeletedMenu);
}

ENGINE_REGISTER_COMPONENT(UICompletedMenu);

}  // namespace Quillon::Dunmere
