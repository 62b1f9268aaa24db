// Gives the main camera a shake when its object first becomes active: an
// effect's kick, such as the burst of a death.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class CameraShakeOnStart : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<CameraShakeOnStart>& t);

private:
    float _amplitude = 0.22f;  // units
    float _duration = 0.35f;   // seconds of real time
    float _frequency = 17.0f;  // swings a second
};

}  // namespace Quillon::Dunmere
