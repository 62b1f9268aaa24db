// The core sample's one component: counts launches in stored preferences,
// announces itself after a delayed call and beats a timed sequence, so a
// headless run of the sample shows the engine core at work.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class LaunchCounter : public engine::Component {
public:
    void Start() override;
    void Announce();
    static void Reflect(engine::TypeBuilder<LaunchCounter>& t);

private:
    engine::Sequence BeatSequence();

    int _beats = 3;
    float _beatInterval = 1.0f;
    float _announceDelay = 1.5f;
};

}  // namespace Quillon::Dunmere
