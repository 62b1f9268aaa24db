// Lights hint particles at both mouths of a portal while the character is
// near either of them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace engine {
class ParticleSystem;
}

namespace Quillon::Dunmere {

class PortalHintCollisionProvider;

class PortalHint : public engine::Component {
public:
    bool AtA() const { return _atA; }
    bool AtB() const { return _atB; }

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<PortalHint>& t);

private:
    // Start subscribes this to provider A: true on entering, false on leaving, so the flag holds
    // the last report.
    void PlayerInColliderA(bool value) { _atA = value; }
    void PlayerInColliderB(bool value) { _atB = value; }
    static void SetParticleSystemEmission(engine::ParticleSystem* particleSystem, bool emit);

    // One flag for each zone, so that leaving A while still inside B does not put the hints out.
    bool _atA = false;
    bool _atB = false;
    // Either provider may be empty; the flag for that side then stays false.
    engine::Ref<PortalHintCollisionProvider> _collisonProviderA;
    engine::Ref<PortalHintCollisionProvider> _collisonProviderB;
    engine::Ref<engine::ParticleSystem> _hintParticleA;
    engine::Ref<engine::ParticleSystem> _hintParticleB;
};

}  // namespace Quillon::Dunmere
