/*
 * Holds the enabled particle systems and steps each live one once a frame, with the delta it asks
 * for. Systems join and leave through Add and Remove as they are enabled and disabled.
 */
#include "engine/render/ParticleModule.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

ParticleModule& ParticleModule::Get() {
    return Runtime::Current()->GetOrAddModule<ParticleModule>();
}

void ParticleModule::Add(ParticleSystem* system) {
    _systems.Add(system);
}

void ParticleModule::Remove(ParticleSystem* system) {
    _systems.Remove(system);
}

void ParticleModule::Animate(float deltaTime, float unscaledDeltaTime) {
    // Systems may be added while advancing (an effect spawning another), so walk a copy.
    std::vector<Ref<ParticleSystem>> systems;
    systems.reserve(_systems.entries().size());
    for (const auto& e : _systems.entries()) systems.push_back(e.target);
    for (auto& s : systems) {
        // A system disabled or destroyed earlier in this walk is still in the copy, so its state
        // is checked again here.
        if (!s || !s->isActiveAndEnabled()) continue;
        s->Simulate(s->useUnscaledTime() ? unscaledDeltaTime : deltaTime, false);
    }
    _systems.Prune();
}

}  // namespace engine
