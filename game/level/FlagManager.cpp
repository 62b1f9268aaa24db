/*
 * Keeps one checkpoint at a time as two things: a stored pose that GameCore reads when it spawns
 * the player, and a marker object in the scene that shows it. SetFlag looks up the current player
 * through GameCore, replaces the old marker, copies the pose into plain members and plants the new
 * marker. The pose is a copy, so it outlives the character it was taken from. ClearFlag and
 * ResetFlag both end the checkpoint, and only ResetFlag refills the count.
 */
#include "game/level/FlagManager.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/common/UniqueInstance.h"
#include "game/level/GameCore.h"
#include "game/player/PlayerGroundNormalScanner.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

void FlagManager::SetFlag() {
    // With two flags per attempt the count goes 2, 1, 0, and a third call stops here with the
    // second flag still standing.
    if (_flagCount <= 0) return;
    // Without a character there is no place to plant: the old flag and the
    // count stay as they are.
    if (!TakeCurrentPlayer()) return;
    // The old marker goes before _reverse is overwritten, because DestroyFlagObject picks its
    // effect by the direction of the flag being removed.
    DestroyFlagObject();
    const PlayerMoveController& controller = *_moveController;
    _flagging = true;
    _reverse = controller.Reverse();
    _rotateAngle = controller.CurrentAngle();
    _flagPosition = controller.transform().position();
    --_flagCount;
    // Planting comes last since it reads the pose stored above. A missing marker template costs
    // only the visible marker: the checkpoint still holds and the flag is still spent.
    PlantMarker();
}

bool FlagManager::TakeCurrentPlayer() {
    const GameCore* core = GameCore::Instance();
    engine::GameObject* player = core ? core->CurrentPlayer() : nullptr;
    PlayerMoveController* controller =
        player ? player->GetComponent<PlayerMoveController>() : nullptr;
    if (!controller) {
        engine::Debug::LogError(
            engine::Format("FlagManager on '{}': no current player to plant a flag at", name()));
        return false;
    }
    _moveController = controller;
    // May be null; PlantMarker then falls back to the character's own angle.
    _normalScanner = player->GetComponentInChildren<PlayerGroundNormalScanner>(true);
    return true;
}

void FlagManager::PlantMarker() {
    if (!_flagObject) {
        engine::Debug::LogError(
            engine::Format("FlagManager on '{}' has no _flagObject marker to plant", name()));
        return;
    }
    float upright = _rotateAngle;
    if (const PlayerGroundNormalScanner* scanner = _normalScanner.Get())
        upright = scanner->GetRotateAngle();
    else
        engine::Debug::LogError(engine::Format(
            "FlagManager on '{}': the player has no PlayerGroundNormalScanner; the marker takes "
            "the character's angle",
            name()));
    engine::GameObject* marker = engine::Instantiate(*_flagObject, _flagPosition, {0, 0, upright});
    _currentFlagObject = marker;
    if (_reverse && marker) {
        const engine::Vector3 s = marker->transform().localScale();
        // A negative x scale mirrors the marker for a reversed runner, so an x of 0.5 becomes
        // -0.5.
        marker->transform().SetLocalScale({-s.x, s.y, 0});
    }
}

void FlagManager::DestroyFlagObject() {
    engine::GameObject* marker = _currentFlagObject.Get();
    // With no marker standing, no effect plays, which makes ClearFlag and ResetFlag harmless to
    // call at any time.
    if (!marker) return;
    const engine::Ref<engine::Template>& effect = _reverse ? _reverseFlagDestroyFX : _flagDestroyFX;
    if (effect)
        engine::Instantiate(*effect, marker->transform().position(),
                            marker->transform().eulerAngles());
    engine::Destroy(marker);
    _currentFlagObject = nullptr;
}

void FlagManager::ClearFlag() {
    // The stored pose keeps its old values; SpawnPlayer asks Flagging first and so no longer reads
    // them.
    _flagging = false;
    DestroyFlagObject();
}

void FlagManager::ResetFlag() {
    _flagging = false;
    DestroyFlagObject();
    _flagCount = kFlagsPerAttempt;
}

void FlagManager::Awake() {
    UniqueInstanceOf<FlagManager>() = this;
}

void FlagManager::Start() {
    CheckUniqueInstance(UniqueInstanceOf<FlagManager>(), this);
}

void FlagManager::OnDestroy() {
    ReleaseUniqueInstance(UniqueInstanceOf<FlagManager>(), this);
}

void FlagManager::Reflect(engine::TypeBuilder<FlagManager>& t) {
    t.Field("_flagObject", &FlagManager::_flagObject);
    t.Field("_flagDestroyFX", &FlagManager::_flagDestroyFX);
    t.Field("_reverseFlagDestroyFX", &FlagManager::_reverseFlagDestroyFX);
    t.Operation("SetFlag", &FlagManager::SetFlag);
    t.Operation("ClearFlag", &FlagManager::ClearFlag);
    t.Operation("ResetFlag", &FlagManager::ResetFlag);
}

ENGINE_REGISTER_COMPONENT(FlagManager);

}  // namespace Quillon::Dunmere
