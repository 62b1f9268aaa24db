// Keeps a particle effect and its child effects moving on real time while
// the game clock is stopped, as behind the pause and end menus.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/render/ParticleSystem.h"

namespace Quillon::Dunmere {

class UnscaledTimeParticle : public engine::Component {
public:
    // Below this time scale the clock counts as stopped.
    static constexpr float StoppedTimeScale = 0.01f;

    void Update() override;

    static void Reflect(engine::TypeBuilder<UnscaledTimeParticle>& t);

private:
    engine::Ref<engine::ParticleSystem> _particleSystemRoot;
    bool _reported = false;
};

}  // namespace Quillon::Dunmere
