/*
 * Start emits the burst and schedules the object's removal; the two settings work independently.
 */
#include "game/common/OneShotEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"

namespace Quillon::Dunmere {

void OneShotEffect::Start() {
    // _burstCount applies to each particle system, so three systems at 12 emit 36 in all. Zero or
    // less emits nothing.
    if (_burstCount > 0)
        for (engine::ParticleSystem* particles : GetComponentsInChildren<engine::ParticleSystem>())
            particles->Emit(_burstCount);
    if (_lifetime >= 0) engine::Destroy(&gameObject(), _lifetime);
}

void OneShotEffect::Reflect(engine::TypeBuilder<OneShotEffect>& t) {
    t.Field("_burstCount", &OneShotEffect::_burstCount);
    t.Field("_lifetime", &OneShotEffect::_lifetime);
}

ENGINE_REGISTER_COMPONENT(OneShotEffect);

}  // namespace Quillon::Dunmere
