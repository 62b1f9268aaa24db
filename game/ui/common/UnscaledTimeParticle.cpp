/*
 * Advances a particle system by unscaled frame time whenever the time scale is below the stopped
 * threshold.
 */
#include "game/ui/common/UnscaledTimeParticle.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Quillon::Dunmere {

void UnscaledTimeParticle::Update() {
    // At 0.01 or above this component leaves the effect alone. Because this test comes first, an
    // empty reference is reported only once the clock has stopped.
    if (engine::Time::timeScale() >= StoppedTimeScale) return;
    engine::ParticleSystem* root = _particleSystemRoot.Get();
    if (!root) {
        if (!_reported)
            engine::Debug::LogError(engine::Format(
                "UnscaledTimeParticle on '{}': _particleSystemRoot is empty", name()));
        _reported = true;
        return;
    }
    root->Simulate(engine::Time::unscaledDeltaTime(), true, false);
}

void UnscaledTimeParticle::Reflect(engine::TypeBuilder<UnscaledTimeParticle>& t) {
    t.Field("_particleSystemRoot", &UnscaledTimeParticle::_particleSystemRoot);
}

ENGINE_REGISTER_COMPONENT(UnscaledTimeParticle);

}  // namespace Quillon::Dunmere
