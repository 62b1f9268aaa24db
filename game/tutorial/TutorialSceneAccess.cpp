/*
 * Gives the tutorial's components one way to reach the current character, the spawn point, the
 * input manager and the stored progress. The lookups build on each other: CurrentPlayer goes
 * through GameCore, CurrentMoveController takes its result, and PlaceCurrentPlayer takes that
 * controller. Where an object is missing, the function that needed it logs the gap with the
 * caller's type and name and does nothing further with it. No state is kept here between calls.
 */
#include "game/tutorial/TutorialSceneAccess.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/data/PrefsKeys.h"
#include "game/input/InputManager.h"
#include "game/level/GameCore.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere::TutorialSceneAccess {

engine::GameObject* CurrentPlayer(const engine::Component& who, const char* toDo) {
    const GameCore* core = GameCore::Instance();
    engine::GameObject* player = core ? core->CurrentPlayer() : nullptr;
    if (!player)
        engine::Debug::LogError(engine::Format("{} on '{}': {} to {}", who.TypeName(), who.name(),
                                               core ? "no current player" : "no GameCore", toDo));
    return player;
}

PlayerMoveController* CurrentMoveController(const engine::Component& who, const char* toDo) {
    engine::GameObject* player = CurrentPlayer(who, toDo);
    // CurrentPlayer has already written the error line, so a second one here would report the same
    // gap twice.
    if (!player) return nullptr;
    auto* controller = player->GetComponent<PlayerMoveController>();
    if (!controller)
        engine::Debug::LogError(
            engine::Format("{} on '{}': the player '{}' has no "
                           "PlayerMoveController to {}",
                           who.TypeName(), who.name(), player->name(), toDo));
    return controller;
}

void PlaceCurrentPlayer(const engine::Component& who, const engine::Transform& target,
                        const engine::Template* teleportFX) {
    PlayerMoveController* controller = CurrentMoveController(who, "place");
    if (!controller) return;
    // The controller's own transform is the one moved, and target is only read.
    engine::Transform& player = controller->transform();
    player.SetPosition(target.position());
    // The step data was authored against angles read from 0 up to 360, so a
    // reference turned by -90 degrees gives the character 270, not -90.
    float angle = std::fmod(target.eulerAngles().z, 360.0f);
    // std::fmod keeps the sign of its first argument, so -450 comes out as -90 and one added turn
    // makes it 270. An angle of 725 comes out as 5 and is left alone.
    if (angle < 0) angle += 360.0f;
    controller->SetRotateAngle(angle);
    // The effect takes its place from the character, so it has to come after SetPosition. Without
    // a template only the effect is lost, as the character has been moved by then.
    if (teleportFX)
        engine::Instantiate(*teleportFX, player.position(), player.eulerAngles());
    else
        engine::Debug::LogError(engine::Format("{} on '{}' has no _teleportFX to show the move",
                                               who.TypeName(), who.name()));
}

void MoveSpawnPoint(const engine::Component& who, engine::Transform* spawnPoint,
                    const engine::Transform& target) {
    if (spawnPoint)
        spawnPoint->SetPosition(target.position());
    else
        engine::Debug::LogError(
            engine::Format("{} on '{}' has no _spawnPoint to move", who.TypeName(), who.name()));
}

void SetDragDistance(const engine::Component& who, float value) {
    if (InputManager* input = InputManager::Instance())
        input->SetDragDistance(value);
    else
        engine::Debug::LogError(
            engine::Format("{} on '{}': no InputManager in the scene to set the drag distance",
                           who.TypeName(), who.name()));
}

void StoreTutorialPlayed() {
    // Writes 1 without looking at the value already stored under this key.
    engine::PlayerPrefs::SetInt(PrefsKeys::LastPlayedLevel, 1);
}

void ReportMissingElement(const engine::Component& who, const char* listName, int index,
                          int count) {
    // Element comes here both for a bad index and for a null reference, and this test separates
    // the two. With a count of 3, the indexes -1 and 3 are reported as outside, while index 1 with
    // nothing behind it is reported as an empty entry.
    if (index < 0 || index >= count)
        engine::Debug::LogError(engine::Format("{} on '{}': index {} is outside {} (size {})",
                                               who.TypeName(), who.name(), index, listName, count));
    else
        engine::Debug::LogError(engine::Format("{} on '{}': entry {} of {} is empty",
                                               who.TypeName(), who.name(), index, listName));
}

}  // namespace Quillon::Dunmere::TutorialSceneAccess
