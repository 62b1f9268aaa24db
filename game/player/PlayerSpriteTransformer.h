// Makes the drawn sprite follow the movement smoothly: it turns with the
// current angle, squashes while charging and on landing, and mirrors when reversed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace engine {
class SpriteRenderer;
}

namespace Quillon::Dunmere {

class PlayerJumpState;
class PlayerMoveController;

class PlayerSpriteTransformer : public engine::Component {
public:
    // Both act at once; used when a player respawns at a flag.
    void SetRotationZ(float value);
    void SetLocalScaleX(float value);

    // How much a landing at `speed` (along the surface's normal) flattens the
    // sprite at first: 0 for a soft landing, up to _landingSquash for a hard one.
    float LandingSquashFor(float speed) const;
    // The flattening left of the last landing; 0 at rest.
    float CurrentLandingSquash() const { return _currentLandingSquash; }

    // How the sprite is drawn now, for a ghost to copy: the root's turn in degrees and
    // the sprite's signed x scale (its mirror and squash).
    float DrawnAngle() const;
    float DrawnScaleX() const;

    void Update() override;

    static void Reflect(engine::TypeBuilder<PlayerSpriteTransformer>& t);

private:
    void Turn(const PlayerMoveController& controller, float t);
    void Squash(const PlayerMoveController& controller, float t);
    void Face(const PlayerMoveController& controller);
    void FollowLanding(const PlayerMoveController& controller, float deltaTime);

    engine::Ref<PlayerMoveController> _moveController;
    engine::Ref<engine::Transform> _spriteRootTransform;
    engine::Ref<engine::Transform> _spriteTransform;
    engine::Ref<engine::SpriteRenderer> _sprite;
    float _spriteOriginalScaleX = 1.0f;
    float _spriteChargeScaleX = 1.5f;
    float _rate = 14.0f;
    // The landing squash: the jump state tells how hard the surface was met.
    engine::Ref<PlayerJumpState> _jumpState;
    float _landingSquash = 0.4f;
    float _softLandingSpeed = 5.0f;
    float _hardLandingSpeed = 22.0f;
    float _landingSquashTime = 0.2f;

    float _landingSquashPeak = 0.0f;
    float _currentLandingSquash = 0.0f;
    float _landingSquashAge = 0.0f;
    int _lastState = -1;
};

}  // namespace Quillon::Dunmere
