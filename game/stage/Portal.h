// Carries the character from an entrance mouth to a point in front of the
// exit mouth, turning its surface angle by the fixed angle between the two
// mouths; a running character leaves the exit jumping.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"
#include "game/contracts/IPortal.h"

namespace Quillon::Dunmere {

class PlayerMoveController;

class Portal : public engine::Component, public IPortal {
public:
    // Signed degrees from the entrance's right direction to the exit's
    // negated right direction, in -180..180 (180 when they point alike).
    static float AngleBetween(engine::Vector2 entranceRight, engine::Vector2 exitRight);

    float Angle() const { return _angle; }

    // Called by the player's collision manager inside its physics tick.
    void UsePortal(PlayerMoveController& playerMoveController) override;

    void Start() override;

    static void Reflect(engine::TypeBuilder<Portal>& t);

private:
    void Teleport(PlayerMoveController& playerMoveController);
    void RotationCorrection(PlayerMoveController& playerMoveController) const;
    void EmitEffect(const engine::Transform& root) const;
    void EmitEffectAsChild(engine::Transform& root) const;

    engine::Ref<engine::Transform> _entranceTransform;
    engine::Ref<engine::Transform> _exitTransform;
    float _angle = 0;
    float _offset = 1.0f;
    engine::Ref<engine::Template> _teleportEffect;
    engine::Ref<engine::Template> _teleportSFX;
};

}  // namespace Quillon::Dunmere
