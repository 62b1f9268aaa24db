#include "game/common/OneShotEffect.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"

namespace Quillon::Dunmere {

// The first effect of an object to start plays every effect of the object that
// starts with it, in one pass over the tree: with one pass each, a tree of
// thousands of effects scanned itself once for every one of them. A particle
// system draws from its own random sequence, so one burst of the sum is the
// same particles as the bursts one after another; the object goes at the
// shortest lifetime, as it did when each effect timed it.
void OneShotEffect::Start() {
    if (_played) return;
    int64_t burst = 0;
    float lifetime = -1;
    for (OneShotEffect* effect : gameObject().GetComponents<OneShotEffect>()) {
        // One disabled now plays when it is enabled and starts.
        if (effect->_played || !effect->isActiveAndEnabled()) continue;
        effect->_played = true;
        burst += std::max(effect->_burstCount, 0);
        if (effect->_lifetime >= 0 && (lifetime < 0 || effect->_lifetime < lifetime))
            lifetime = effect->_lifetime;
    }
    const int count = static_cast<int>(std::min<int64_t>(burst, std::numeric_limits<int>::max()));
    if (count > 0)
        for (engine::ParticleSystem* particles : GetComponentsInChildren<engine::ParticleSystem>())
            particles->Emit(count);
    if (lifetime >= 0) engine::Destroy(&gameObject(), lifetime);
}

void OneShotEffect::Reflect(engine::TypeBuilder<OneShotEffect>& t) {
    t.Field("_burstCount", &OneShotEffect::_burstCount);
    t.Field("_lifetime", &OneShotEffect::_lifetime);
}

ENGINE_REGISTER_COMPONENT(OneShotEffect);

}  // namespace Quillon::Dunmere
