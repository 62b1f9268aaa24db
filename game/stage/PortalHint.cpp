/*
 * Links two trigger zones to two particle systems. Start subscribes a separate flag setter to each
 * zone, the zones' reports change the flags, and Update sets both emissions from the two flags
 * together.
 */
#include "game/stage/PortalHint.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/stage/PortalHintCollisionProvider.h"

namespace Quillon::Dunmere {

void PortalHint::Start() {
    // Each subscription is guarded by itself, so with one provider missing the other still works
    // after the error is logged.
    if (_collisonProviderA)
        _collisonProviderA->CollisionAction.Add(this, &PortalHint::PlayerInColliderA);
    if (_collisonProviderB)
        _collisonProviderB->CollisionAction.Add(this, &PortalHint::PlayerInColliderB);
    if (!_collisonProviderA || !_collisonProviderB || !_hintParticleA || !_hintParticleB)
        engine::Debug::LogError("PortalHint on '" + name() +
                                "' needs both collision providers and both hint particles");
}

void PortalHint::Update() {
    // Both mouths glow whichever of them the character is near.
    const bool emit = _atA || _atB;
    // Written on every update rather than on a change, so both hints are turned off at the first
    // update if no zone has reported.
    SetParticleSystemEmission(_hintParticleA.Get(), emit);
    SetParticleSystemEmission(_hintParticleB.Get(), emit);
}

// Start only logs a missing particle system, so null has to be accepted here.
void PortalHint::SetParticleSystemEmission(engine::ParticleSystem* particleSystem, bool emit) {
    if (particleSystem) particleSystem->SetEmissionEnabled(emit);
}

void PortalHint::Reflect(engine::TypeBuilder<PortalHint>& t) {
    t.Field("_collisonProviderA", &PortalHint::_collisonProviderA);
    t.Field("_collisonProviderB", &PortalHint::_collisonProviderB);
    t.Field("_hintParticleA", &PortalHint::_hintParticleA);
    t.Field("_hintParticleB", &PortalHint::_hintParticleB);
}

ENGINE_REGISTER_COMPONENT(PortalHint);

}  // namespace Quillon::Dunmere
