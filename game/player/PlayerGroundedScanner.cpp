/*
 * Resolves the ground layer's name to an index once in Awake, then compares it with the layer of
 * whatever the player collides with. Both collision callbacks go through CheckGround, which raises
 * GroundedAction and leaves the decision about landing to its listeners.
 */
#include "game/player/PlayerGroundedScanner.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

void PlayerGroundedScanner::Awake() {
    _groundLayer = engine::Physics2D::NameToLayer(_layerName);
    if (_groundLayer < 0)
        engine::Debug::LogError(engine::Format(
            "PlayerGroundedScanner on '{}': no layer named '{}'; the player never lands", name(),
            _layerName));
}

void PlayerGroundedScanner::OnCollisionEnter2D(const engine::Collision2D& collision) {
    CheckGround(collision);
}

// A lasting contact is reported again on each callback, so listeners must tolerate repeated calls
// for the same ground.
void PlayerGroundedScanner::OnCollisionStay2D(const engine::Collision2D& collision) {
    CheckGround(collision);
}

void PlayerGroundedScanner::CheckGround(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    // An unresolved layer is negative and must never count as a match.
    if (_groundLayer >= 0 && other && other->layer() == _groundLayer) GroundedAction.Invoke();
}

void PlayerGroundedScanner::Reflect(engine::TypeBuilder<PlayerGroundedScanner>& t) {
    t.Field("_moveController", &PlayerGroundedScanner::_moveController);
    t.Field("_layerName", &PlayerGroundedScanner::_layerName);
}

ENGINE_REGISTER_COMPONENT(PlayerGroundedScanner);

}  // namespace Quillon::Dunmere
