// The level around the tutorial's components: the current character, list entries
// picked by step data, and placing the character; a gap in the scene is one error line.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace Quillon::Dunmere {

class PlayerMoveController;

namespace TutorialSceneAccess {

// The character the level controller spawned last, or null with an error line.
engine::GameObject* CurrentPlayer(const engine::Component& who, const char* toDo);
// Its move controller, or null with an error line.
PlayerMoveController* CurrentMoveController(const engine::Component& who, const char* toDo);

// Moves the current character to `target`'s world position, turns its frame
// to `target`'s angle (0 up to 360) and spawns `teleportFX` there.
void PlaceCurrentPlayer(const engine::Component& who, const engine::Transform& target,
                        const engine::Template* teleportFX);

// Moves `spawnPoint` to `target`'s position, so the next spawn starts there.
void MoveSpawnPoint(const engine::Component& who, engine::Transform* spawnPoint,
                    const engine::Transform& target);

// The input manager's drag threshold, in screen pixels.
void SetDragDistance(const engine::Component& who, float value);

// From now on the title opens the main menu, which shows its first page.
void StoreTutorialPlayed();

// Writes the error line for an entry that `Element` could not give.
void ReportMissingElement(const engine::Component& who, const char* listName, int index, int count);

// Element `index` of a list set in the scene, or null with an error line:
// the index comes from the step machine's data and may point past the list.
template <class T>
T* Element(const std::vector<engine::Ref<T>>& list, int index, const engine::Component& who,
           const char* listName) {
    const int count = static_cast<int>(list.size());
    T* element = index >= 0 && index < count ? list[index].Get() : nullptr;
    if (!element) ReportMissingElement(who, listName, index, count);
    return element;
}

}  // namespace TutorialSceneAccess
}  // namespace Quillon::Dunmere
