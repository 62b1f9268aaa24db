// A short effect that plays once: on first activation every particle system
// under it bursts, and the effect removes its own object once the burst has
// had time to fade.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class OneShotEffect : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<OneShotEffect>& t);

private:
    int _burstCount = 12;
    // Scaled seconds until the object goes; a negative value keeps it, for
    // effects that the code removes itself (the charge glow).
    float _lifetime = 1.0f;
    // Burst and timed by the first effect of its object to start.
    bool _played = false;
};

}  // namespace Quillon::Dunmere
