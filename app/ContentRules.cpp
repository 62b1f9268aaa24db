/*
 * Builds the game's scenes and level stages from the content cache and inspects the resulting
 * objects, appending a ContentError for each broken rule. One check follows the panel switches
 * around each settings menu, the other adds up the orbs each catalogue level places. Both work on
 * built objects, so what templates contribute is seen too, and go back to the file only to say
 * where to make the change. Errors met while loading land in a list that is thrown away, so the
 * engine's own validation must run beside these checks for those to be reported.
 */
#include "app/ContentRules.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentCache.h"
#include "engine/data/DataNode.h"
#include "engine/data/Template.h"
#include "game/data/LevelDataHolderList.h"
#include "game/level/StageObjectManager.h"
#include "game/ui/UIPanelSwitch.h"
#include "game/ui/UISettingsMenu.h"

namespace Quillon::Dunmere::App {

namespace fs = std::filesystem;
using Objects = std::vector<std::unique_ptr<engine::GameObject>>;

namespace {

// The scenes of the content folder by name, sorted, as the engine's check finds them.
std::vector<std::string> SceneNames(const engine::ContentCache& cache) {
    // Folder order is unspecified, so sorting keeps the report the same from run to run. A missing
    // or unreadable folder sets `error` and ends the loop without throwing, which leaves the list
    // empty or short.
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(fs::path(cache.root()) / "scenes", error), end;
         !error && it != end; it.increment(error))
        if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Walks up the parents and puts each name in front, giving a path from the root down, such as
// "Canvas/Settings/Back".
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// The walk starts at the object's own transform, so an object counts as being at or above itself.
bool IsAtOrAbove(const engine::GameObject& above, const engine::GameObject& object) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &above) return true;
    return false;
}

// Where the file writes a settings menu's _subMenuList: in the component itself or in
// an override of it. Empty when the file leaves it to a template it places.
std::string SubMenuListPointer(const engine::DataNode& node) {
    // Searches depth first and returns the first match. An empty string means nothing was found,
    // which is what lets the search go on to the next key or element.
    if (node.IsObject()) {
        const bool menu = node.Has("type") && node.Get("type").IsString() &&
                          node.Get("type").AsString() == "UISettingsMenu";
        // A menu component without the list is no match by itself; its children are still
        // searched, as the list may be written in an override.
        if (menu && node.Has("_subMenuList")) return node.Get("_subMenuList").path();
        const bool overridden = node.Has("field") && node.Get("field").IsString() &&
                                node.Get("field").AsString() == "_subMenuList";
        if (overridden && node.Has("value")) return node.Get("value").path();
        for (const std::string& key : node.Keys())
            if (std::string found = SubMenuListPointer(node.Get(key)); !found.empty()) return found;
    } else if (node.IsArray()) {
        for (int i = 0; i < node.Size(); ++i)
            if (std::string found = SubMenuListPointer(node.At(i)); !found.empty()) return found;
    }
    return "";
}

// The switches in the menu's reach (its own panel and the panels it lists) that open
// a panel the list leaves out; a switch that closes the panel it sits in opens nothing.
void CheckMenu(const UISettingsMenu& menu, const std::string& file, const std::string& pointer,
               std::vector<engine::ContentError>& errors) {
    // `reach` holds the panels whose switches are examined, `listed` those a switch may open. The
    // menu's own object belongs only to the first.
    std::vector<const engine::GameObject*> listed, reach{&menu.gameObject()};
    for (const auto& panel : menu.SubMenuList())
        if (const engine::GameObject* p = panel.Get()) listed.push_back(p), reach.push_back(p);
    // Panels already reported. Two switches that open the same unlisted panel give one error,
    // naming the first, and so does a switch met twice because one examined panel lies inside
    // another.
    std::vector<const engine::GameObject*> told;
    for (const engine::GameObject* root : reach)
        for (const UIPanelSwitch* sw : root->GetComponentsInChildren<UIPanelSwitch>(true)) {
            const engine::GameObject* panel = sw->Panel();
            // Skips a switch with no panel set, and one whose panel is its own object or any
            // ancestor, however far up.
            if (!panel || IsAtOrAbove(*panel, sw->gameObject())) continue;
            if (std::find(listed.begin(), listed.end(), panel) != listed.end()) continue;
            if (std::find(told.begin(), told.end(), panel) != told.end()) continue;
            told.push_back(panel);
            errors.push_back(
                {file, pointer,
                 engine::Format("'{}' opens the panel '{}', which the settings menu '{}' leaves "
                                "out of its _subMenuList: the back key there would close the "
                                "settings beneath it too",
                                PathOf(sw->gameObject()), PathOf(*panel),
                                PathOf(menu.gameObject()))});
        }
}

}  // namespace

// Builds every scene in the folder, whether or not the project's build list names it.
void CheckPanelSwitches(engine::ContentCache& cache, std::vector<engine::ContentError>& errors) {
    for (const std::string& scene : SceneNames(cache)) {
        // What is wrong with the scene itself the engine's check has said already.
        std::vector<engine::ContentError> ignored;
        // Owns the built objects for this pass of the loop. The menus and panels below are plain
        // pointers into them, so errors must carry text, not pointers.
        const Objects objects = cache.BuildScene(scene, ignored);
        const std::string file = "scenes/" + scene + ".json";
        std::string pointer;
        // The file is read at most once per scene, and only when the scene has a settings menu.
        // The pointer found is then used for all menus of that scene.
        bool pointerRead = false;
        for (const auto& object : objects)
            for (const UISettingsMenu* menu : object->GetComponents<UISettingsMenu>()) {
                if (!pointerRead) {
                    const auto json = cache.ReadJson(file, ignored);
                    if (json) pointer = SubMenuListPointer(engine::DataNode(json.get(), ""));
                    // The list comes from a template or could not be found in the file, so the
                    // error points at the scene's objects as a whole.
                    if (pointer.empty()) pointer = "/objects";
                    pointerRead = true;
                }
                CheckMenu(*menu, file, pointer, errors);
            }
    }
}

void CheckLevelOrbs(engine::ContentCache& cache, std::vector<engine::ContentError>& errors) {
    const std::string catalogue =
        std::string("resources/") + LevelDataHolderList::ResourcePath + ".json";
    std::error_code missing;
    // Content without a level catalogue has no levels to check, which is not an error here.
    if (!fs::exists(fs::path(cache.root()) / catalogue, missing)) return;
    std::vector<engine::ContentError> ignored;
    const auto* list =
        dynamic_cast<const LevelDataHolderList*>(cache.LoadAsset(catalogue, ignored));
    // Null when the asset did not load or is of another type.
    if (!list) return;
    for (const auto& ref : list->LevelDataList) {
        const LevelDataHolder* record = ref.Get();
        if (!record) continue;
        const engine::Template* named = record->StageObject.Get();
        // The reference gives the stage's path; the template itself is loaded through the cache.
        // `stage` stays null both when the level names no stage and when the named one fails to
        // load, and the next line tells these apart.
        engine::Template* stage = named ? cache.LoadTemplate(named->path(), ignored) : nullptr;
        if (named && !stage) continue;  // a stage that does not load is reported as such
        // Stays 0 for a level that names no stage, so such a level is reported too. Otherwise the
        // counts of all stage managers found are added: two managers with 1 and 2 places make 3,
        // which is enough.
        int orbs = 0;
        if (stage)
            for (const auto& object : cache.BuildTemplate(*stage, ignored))
                if (const auto* manager = object->GetComponent<StageObjectManager>())
                    orbs += manager->OrbPlaceCount();
        if (orbs >= kFewestOrbsInALevel) continue;
        // The pointer is "/StageObject" when a stage is named; with none it is empty, which in
        // JSON Pointer means the whole record.
        errors.push_back(
            {record->path(), named ? "/StageObject" : "",
             engine::Format("level '{}': its stage {} places {} orb(s); a level places {} at "
                            "least (docs/LevelAuthoring.md)",
                            record->SceneName, named ? named->path() : "(none)", orbs,
                            kFewestOrbsInALevel)});
    }
}

}  // namespace Quillon::Dunmere::App
