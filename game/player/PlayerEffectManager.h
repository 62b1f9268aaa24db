// Spawns the visual effects of the player's actions at the player, turned to
// its current angle; some copies travel with the player.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"

namespace Quillon::Dunmere {

class PlayerMoveController;

class PlayerEffectManager : public engine::Component {
public:
    void EmitLandingEffect() { Emit(_landingEffect, false); }
    void EmitChargeEffect();
    void DestroyChargeEffect();
    void EmitJumpEffect() { Emit(_jumpEffect, false); }
    // The float's puff where it began, and its trail riding along with the jump.
    void EmitFloatingJumpEffect();
    void EmitGainEffect() { Emit(_gainEffect, true); }
    void EmitReverseEffect() { Emit(_reverseEffect, true); }
    void EmitCancelEffect() { Emit(_cancelEffect, false); }
    void EmitDeadEffect() { Emit(_deadEffect, false); }
    void EmitDeadEffectAt(engine::Vector2 place);

    // Null while no charge effect is held.
    engine::GameObject* CurrentChargeEffect() const { return _currentChargeEffect.Get(); }

    void Start() override;

    static void Reflect(engine::TypeBuilder<PlayerEffectManager>& t);

private:
    engine::GameObject* Emit(const engine::Ref<engine::Template>& effect, bool followPlayer);
    engine::GameObject* EmitAt(const engine::Ref<engine::Template>& effect,
                               const engine::Vector3& position, engine::Transform* parent);

    engine::Ref<PlayerMoveController> _playerMoveController;
    engine::Ref<engine::Template> _landingEffect;
    engine::Ref<engine::Template> _chargeEffect;
    engine::Ref<engine::GameObject> _currentChargeEffect;
    engine::Ref<engine::Template> _jumpEffect;
    engine::Ref<engine::Template> _floatingJumpEffect;
    engine::Ref<engine::Template> _floatingTrailEffect;
    engine::Ref<engine::Template> _gainEffect;
    engine::Ref<engine::Template> _reverseEffect;
    engine::Ref<engine::Template> _cancelEffect;
    engine::Ref<engine::Template> _deadEffect;
};

}  // namespace Quillon::Dunmere
