/*
 * Offers shortcuts on top of the return handling in UITempPanel. The tutorial and unlock buttons
 * set triggers, and the scene changes are separate operations for the animations to call.
 * Unlocking needs no scene objects, as it loads the level catalogue as a resource.
 */
#include "game/ui/settings/UITempMenu.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "game/common/SceneNames.h"
#include "game/data/LevelDataHolderList.h"

namespace Quillon::Dunmere {

void UITempMenu::PressTutorialButton() {
    SetTrigger(MenuAnimatorNames::Trigger::TutorialButton);
}

void UITempMenu::PressUnlockButton() {
    // The trigger only asks for the animation; the unlocking is done within this same call and
    // does not wait for it.
    SetTrigger(MenuAnimatorNames::Trigger::UnlockButton);
    UnlockAllLevels();
}

// By the catalogue's resource path, not a scene's reference: the menu works in any scene.
void UITempMenu::UnlockAllLevels() const {
    const auto* list =
        engine::Resources::Load<LevelDataHolderList>(LevelDataHolderList::ResourcePath);
    if (!list) {
        engine::Debug::LogError(
            engine::Format("UITempMenu on '{}': no level catalogue at '{}'; nothing is unlocked",
                           name(), LevelDataHolderList::ResourcePath));
        return;
    }
    // The list is only read; the locks change in the level records it refers to, and empty entries
    // are skipped.
    for (const auto& record : list->LevelDataList)
        if (LevelDataHolder* level = record.Get()) level->SetIsLocked(false);
}

void UITempMenu::LoadSceneMainMenu() {
    LeaveFor(SceneNames::MainMenu);
}

void UITempMenu::LoadSceneTutorial() {
    LeaveFor(SceneNames::Tutorial);
}

void UITempMenu::Reflect(engine::TypeBuilder<UITempMenu>& t) {
    t.Base<UITempPanel>();
    t.Operation("PressTutorialButton", &UITempMenu::PressTutorialButton);
    t.Operation("PressUnlockButton", &UITempMenu::PressUnlockButton);
    t.Operation("LoadSceneMainMenu", &UITempMenu::LoadSceneMainMenu);
    t.Operation("LoadSceneTutorial", &UITempMenu::LoadSceneTutorial);
}

ENGINE_REGISTER_COMPONENT(UITempMenu);

}  // namespace Quillon::Dunmere
