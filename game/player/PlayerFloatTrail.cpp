/*
 * Runs a one-way lifecycle: the component starts out trailing, checks the player's state once a
 * frame, and lets go on the first frame that state is not Jump. Start looks the controller up
 * through the parents, so the object has to hang under the player by then.
 */
#include "game/player/PlayerFloatTrail.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

void PlayerFloatTrail::Start() {
    _moveController = GetComponentInParent<PlayerMoveController>();
    if (!_moveController) {
        engine::Debug::LogError(
            engine::Format("PlayerFloatTrail on '{}' rides on no player; it lets go", name()));
        LetGo();
    }
}

void PlayerFloatTrail::Update() {
    if (!_trailing) return;
    const PlayerMoveController* controller = _moveController.Get();
    // Spawned as the float's jump begins: any other state means that jump is over.
    if (!controller || controller->CurrentState() != PlayerMoveController::States::Jump) LetGo();
}

void PlayerFloatTrail::LetGo() {
    // Cleared first so Update returns early during the fade instead of scheduling another destroy
    // each frame.
    _trailing = false;
    // Stopping emission leaves the puffs already out to fade while the object waits out _fadeTime.
    if (engine::ParticleSystem* particles = _particles.Get()) particles->SetEmissionEnabled(false);
    engine::Destroy(&gameObject(), _fadeTime);
}

void PlayerFloatTrail::Reflect(engine::TypeBuilder<PlayerFloatTrail>& t) {
    t.Field("_particles", &PlayerFloatTrail::_particles);
    t.Field("_fadeTime", &PlayerFloatTrail::_fadeTime);
}

ENGINE_REGISTER_COMPONENT(PlayerFloatTrail);

}  // namespace Quillon::Dunmere
