/*
 * Carries the character from the entrance mouth to the exit and turns its surface angle to match.
 * Start works the turn out once from the two mouths; UsePortal then runs each passage in a fixed
 * order: sound and first effect, move, turn, second effect, haptic tap. Effects, sound and haptics
 * are optional, but with no exit UsePortal only logs.
 */
#include "game/stage/Portal.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/audio/TapticCore.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

float Portal::AngleBetween(engine::Vector2 entranceRight, engine::Vector2 exitRight) {
    // The exit direction is negated, so mouths whose right directions are opposite give 0 and no
    // turn, while parallel ones give a half turn.
    return engine::Mathf::WrapAngle(engine::Vector2::SignedAngle(entranceRight, exitRight * -1.0f));
}

void Portal::Start() {
    if (!_entranceTransform || !_exitTransform) {
        engine::Debug::LogError("Portal on '" + name() +
                                "' needs both _entranceTransform and _exitTransform");
        // _angle stays 0 here, so a portal lacking only its entrance still carries the character,
        // without turning it.
        return;
    }
    // Fixed now: moving the mouths later does not change the turn.
    _angle = AngleBetween(_entranceTransform->right(), _exitTransform->right());
}

void Portal::UsePortal(PlayerMoveController& playerMoveController) {
    if (!_exitTransform) {
        engine::Debug::LogError("Portal on '" + name() + "' has no _exitTransform to lead to");
        return;
    }
    if (_teleportSFX) engine::Instantiate(*_teleportSFX, transform().position());
    // Comes before Teleport so this burst stays where the character went in; the later one is
    // parented to the character and travels with it.
    EmitEffect(playerMoveController.transform());
    Teleport(playerMoveController);
    RotationCorrection(playerMoveController);
    EmitEffectAsChild(playerMoveController.transform());
    if (TapticCore* taptic = TapticCore::Instance()) taptic->Taptic(TapticCore::TapticType::Light);
}

void Portal::Teleport(PlayerMoveController& playerMoveController) {
    engine::Transform* root = playerMoveController.Root();
    if (root) {
        const engine::Transform& exit = *_exitTransform;
        // Steps back from the exit against its right direction: an exit at (5, 2) with right (1,
        // 0) and offset 1 gives (4, 2).
        const engine::Vector2 target = engine::Vector2(exit.position()) - exit.right() * _offset;
        // Further than one physics step can carry a body: the body follows
        // the transform as a teleport before the next step.
        root->SetPosition({target.x, target.y, root->position().z});
    }
    // Only Move is replaced; a character in another state keeps it through the portal.
    if (playerMoveController.CurrentState() == PlayerMoveController::States::Move)
        playerMoveController.SetCurrentState(PlayerMoveController::States::Jump);
}

void Portal::RotationCorrection(PlayerMoveController& playerMoveController) const {
    // Wrapped, so that a chain of turning portals never counts past a whole turn.
    playerMoveController.SetRotateAngle(
        engine::Mathf::WrapAngle(playerMoveController.CurrentAngle() + _angle));
}

void Portal::EmitEffect(const engine::Transform& root) const {
    if (_teleportEffect) engine::Instantiate(*_teleportEffect, root.position());
}

void Portal::EmitEffectAsChild(engine::Transform& root) const {
    if (_teleportEffect) engine::Instantiate(*_teleportEffect, root.position(), {0, 0, 0}, &root);
}

void Portal::Reflect(engine::TypeBuilder<Portal>& t) {
    t.Field("_entranceTransform", &Portal::_entranceTransform, engine::Required);
    t.Field("_exitTransform", &Portal::_exitTransform, engine::Required);
    t.Field("_offset", &Portal::_offset);
    t.Field("_teleportEffect", &Portal::_teleportEffect);
    t.Field("_teleportSFX", &Portal::_teleportSFX);
}

ENGINE_REGISTER_COMPONENT(Portal);

}  // namespace Quillon::Dunmere
