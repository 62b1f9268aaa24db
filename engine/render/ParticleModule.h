// Advances every playing particle system once a frame, by scaled or
// unscaled time as each system asks.
#pragma once

#include <vector>

#include "engine/core/OrderedRefSet.h"
#include "engine/core/RuntimeModule.h"

namespace engine {

class ParticleSystem;

class ParticleModule : public RuntimeModule {
public:
    static ParticleModule& Get();
    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    void Animate(float deltaTime, float unscaledDeltaTime) override;

private:
    OrderedRefSet<ParticleSystem> _systems;
};

}  // namespace engine
