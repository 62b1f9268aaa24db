// The fading trail behind the runner while the jump of a floating double jump
// carries it: it rides along with the player, stops trailing when that jump
// ends (a landing, the goal) and goes once its last puffs have faded; a death
// takes it with the player.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace engine {
class ParticleSystem;
}

namespace Quillon::Dunmere {

class PlayerMoveController;

class PlayerFloatTrail : public engine::Component {
public:
    bool IsTrailing() const { return _trailing; }

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<PlayerFloatTrail>& t);

private:
    void LetGo();

    engine::Ref<engine::ParticleSystem> _particles;
    // Seconds the last puffs take to fade once the jump is over.
    float _fadeTime = 0.42f;

    engine::Ref<PlayerMoveController> _moveController;
    bool _trailing = true;
};

}  // namespace Quillon::Dunmere
