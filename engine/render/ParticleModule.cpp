/*
 * Keeps a list of particle systems without duplicates and advances the active ones, skipping
 * references that have gone null and pruning them afterwards.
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
    for (auto& s : _systems)
        if (s == system) return;
    _systems.emplace_back(system);
}

void ParticleModule::Remove(ParticleSystem* system) {
    std::erase_if(_systems, [system](const Ref<ParticleSystem>& s) { return !s || s == system; });
}

void ParticleModule::Animate(float deltaTime, float unscaledDeltaTime) {
    // Systems may be added while advancing (an effect spawning another), so walk a copy.
    std::vector<Ref<ParticleSystem>> systems = _systems;
    for (auto& s : systems) {
        if (!s || !s->isActiveAndEnabled()) continue;
        // Children are left out because an enabled child is in the list itself and would otherwise
        // advance twice in a frame.
        s->Simulate(s->useUnscaledTime() ? unscaledDeltaTime : deltaTime, false);
    }
    std::erase_if(_systems, [](const Ref<ParticleSystem>& s) { return !s; });
}

}  // namespace engine
