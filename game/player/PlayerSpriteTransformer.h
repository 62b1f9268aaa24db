// Makes the drawn sprite follow the movement smoothly: it turns with the
// current angle, squashes while charging and mirrors when reversed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace engine {
class SpriteRenderer;
}

namespace Quillon::Dunmere {

class PlayerMoveController;

class PlayerSpriteTransformer : public engine::Component {
public:
    // Both act at once; used when a player respawns at a flag.
    void SetRotationZ(float value);
    void SetLocalScaleX(float value);

    void Update() override;

    static void Reflect(engine::TypeBuilder<PlayerSpriteTransformer>& t);

private:
    void Turn(const PlayerMoveController& controller, float t);
    void Squash(const PlayerMoveController& controller, float t);
    void Face(const PlayerMoveController& controller);

    engine::Ref<PlayerMoveController> _moveController;
    engine::Ref<engine::Transform> _spriteRootTransform;
    engine::Ref<engine::Transform> _spriteTransform;
    engine::Ref<engine::SpriteRenderer> _sprite;
    float _spriteOriginalScaleX = 1.0f;
    float _spriteChargeScaleX = 1.5f;
    float _rate = 14.0f;
};

}  // namespace Quillon::Dunmere
